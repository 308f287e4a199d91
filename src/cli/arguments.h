// The command line of the `pelkin` subcommands: what each one was asked to
// do, checked before anything is opened.  A command line that breaks the
// rules (an unknown option, a missing value, a wrong number of files, a value
// out of range) is a usage error: the command runs nothing and ends with
// exit status 2, the usage on standard error.
//
// Options may come before, between or after the file names, as "--name
// value" or "--name=value".  "--" ends the options (a file named "-x" goes
// after it).  Given twice, an option's last value holds.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "codec/datafile_format.h"
#include "codec/image_formats.h"
#include "codec/palette_formats.h"
#include "model/animations.h"

// How an imported image's colours meet the datafile's palette: the four
// choices of the editor's PCX import.
enum class PaletteMode {
    keep,           // "Load only sprite data": the indices as they are
    replace,        // "Replace palette": the datafile takes the image's palette
    remap,          // "Remap all colors": each colour to the nearest of the palette
    remap_not_zero  // "Remap colors (not 0)": the same among entries 1-255, 0 stays 0
};

struct CellSize {
    int w = 0, h = 0;
};

struct ListOptions {
    std::string file;
    bool json = false;
};

struct ExportOptions {
    std::string file, folder;
    ImageFormat format = ImageFormat::png;
    bool pbm_one_byte_header = false;  // "--pbm tc"; the default is the 16-bit "djgpp" header
    std::vector<std::string> names;    // empty: every sprite
};

struct ImportOptions {
    std::string file;
    std::vector<std::string> images;
    std::optional<PaletteMode> palette;  // not given: keep, or replace for a new datafile
};

struct ConvertOptions {
    std::string in, out;
    std::optional<DatafileLayout> layout;  // not given: the input's
    std::optional<bool> packed;            // not given: as the input is
    bool drop_objects = false;             // v2.1 may leave out what it cannot hold
};

// How a sheet's description holds its frames: TexturePacker's "JSON (Array)"
// (a "frames" array, each frame with its "filename") or "JSON (Hash)" (a
// "frames" object keyed by the frames' names), which PixiJS needs to find a
// frame by its name.
enum class SheetJsonForm { array, hash };

struct SheetOptions {
    std::string file, image, json;  // json "": no description written
    SheetJsonForm json_form = SheetJsonForm::array;
    int columns = 0;                // 0: as many as make the sheet about square
    int padding = 0;
    std::vector<std::string> names;  // empty: every sprite
};

struct UnsheetOptions {
    std::string sheet, file;
    std::optional<CellSize> cell;  // either the grid ...
    int padding = 0;
    std::string prefix;  // "": the sheet's name
    std::string json;    // ... or the rectangles and names of a description
    std::optional<PaletteMode> palette;
};

// What happens to the sprites' pixels when the datafile takes another
// palette.
enum class PixelMode {
    keep,           // the indices as they are: each pixel shows the new entry's colour
    remap,          // each pixel to the entry of the new palette nearest its old colour
    remap_not_zero  // the same among entries 1-255; pixels of colour 0 stay 0, no other becomes 0
};

struct PaletteOptions {
    std::string file;
    std::string out;          // writes the palette here ...
    PaletteFormat format = PaletteFormat::raw;
    std::string set_from;     // ... or sets it from this palette file
    PixelMode pixels = PixelMode::keep;
};

// pelkin anim: with no NAME it lists the animations; with a NAME alone it
// shows that one; with frames it defines or replaces it; with --delete it
// removes it.
struct AnimOptions {
    std::string file, name;  // name "": every animation listed
    bool json = false;
    bool remove = false;                // --delete
    std::vector<AnimationFrame> frames;  // empty: nothing defined
    AnimationDirection direction = AnimationDirection::forward;
    bool loop = true;
};

struct GifOptions {
    std::string file, name, out;
    int scale = 1;
    bool transparent = false;  // index 0 left out, as masked drawing leaves it
};

using CommandOptions = std::variant<ListOptions, ExportOptions, ImportOptions, ConvertOptions, SheetOptions,
                                    UnsheetOptions, PaletteOptions, AnimOptions, GifOptions>;

enum class ParseOutcome { run, help, version, usage_error };

struct ParsedCommandLine {
    ParseOutcome outcome = ParseOutcome::usage_error;
    std::string command;  // the subcommand; "" for pelkin's own --help and --version
    CommandOptions options;
    std::string error;  // usage_error: what is wrong, one line
};

// Whether a first argument starts the command line rather than the editor:
// a subcommand's name, "help", "--help", "-h" or "--version".
bool is_command_line(const char* first_argument);

// The word of `candidates` (in lower case) that `word` is with a slip of the
// keys, letters without regard to case: one letter added, dropped, changed,
// or two side by side swapped, two such slips in a word of more than 4
// letters; "" when none is that near.
std::string near_miss(const std::string& word, const std::vector<std::string>& candidates);

// The subcommand a mistyped word most likely meant ("lsit", "Exprot": list,
// export), or "" when it is no near miss of any.  A word holding "/" or "."
// names a file and is never taken for a command.
std::string command_meant(const std::string& word);

// Parses argv[1] ... (argv[1] being a subcommand or a help or version request).
ParsedCommandLine parse_command_line_arguments(int argc, const char* const* argv);

// The text of "pelkin --help" (command "") or "pelkin COMMAND --help".
std::string help_text(const std::string& command);
// The usage lines shown after a usage error: the command's, or pelkin's.
std::string usage_text(const std::string& command);
// "pelkin 2.02"
std::string version_text();
