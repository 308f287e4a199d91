// The subcommands: their usage, their help, and how their options are made
// from what the command line gave.
#include <climits>

#include "cli/argument_rules.h"
#include "cli/frame_arguments.h"
#include "cli/image_files.h"
#include "codec/file_reasons.h"
#include "codec/palette_formats.h"
#include "core/version.h"

namespace {

constexpr size_t ANY = SIZE_MAX;
constexpr int MAX_COLUMNS = 4096;
constexpr int MAX_PADDING = 1024;
constexpr int MAX_CELL_SIDE = 65535;
// 128 x 128 at 16 is 2048 a side, as large as any screen shows a sprite.
constexpr int MAX_GIF_SCALE = 16;
const char VERSION[] = "pelkin " PELKIN_VERSION;

const std::vector<const char*> PALETTE_CHOICES = {"keep", "replace", "remap", "remap-not-0"};
const char PALETTE_VALUE[] = "keep|replace|remap|remap-not-0";

bool palette_option(const RawArguments& raw, std::optional<PaletteMode>& out, std::string& error) {
    const std::string* v = raw.last("--palette");
    if (!v) return true;
    int i = 0;
    if (!choice_value("--palette", *v, PALETTE_CHOICES, i, error)) return false;
    out = static_cast<PaletteMode>(i);
    return true;
}

bool number_option(const RawArguments& raw, const char* name, int min, int max, int& out, std::string& error) {
    const std::string* v = raw.last(name);
    return !v || number_value(name, *v, min, max, out, error);
}

// A value that names a file may not be empty.
bool file_option(const RawArguments& raw, const char* name, std::string& out, std::string& error) {
    const std::string* v = raw.last(name);
    if (!v) return true;
    if (v->empty()) {
        error = std::string(name) + " needs a file name";
        return false;
    }
    out = *v;
    return true;
}

bool build_list(const RawArguments& raw, CommandOptions& out, std::string&) {
    ListOptions o;
    o.file = raw.files[0];
    o.json = raw.has("--json");
    out = o;
    return true;
}

bool format_option(const std::string& value, ImageFormat& format, std::string& error) {
    const std::vector<const ImageFormatRow*> rows = command_line_formats();
    std::vector<const char*> words;
    for (const ImageFormatRow* row : rows) words.push_back(row->word);
    int i = 0;
    if (!choice_value("--format", value, words, i, error)) return false;
    format = rows[i]->id;
    return true;
}

bool build_export(const RawArguments& raw, CommandOptions& out, std::string& error) {
    ExportOptions o;
    o.file = raw.files[0];
    o.folder = raw.files[1];
    o.names.assign(raw.files.begin() + 2, raw.files.end());
    int i = 0;
    if (const std::string* v = raw.last("--format")) {
        if (!format_option(*v, o.format, error)) return false;
    }
    if (const std::string* v = raw.last("--pbm")) {
        if (!choice_value("--pbm", *v, {"djgpp", "tc"}, i, error)) return false;
        if (o.format != ImageFormat::pbm) {
            error = "--pbm goes with --format pbm";
            return false;
        }
        o.pbm_one_byte_header = i == 1;
    }
    out = o;
    return true;
}

bool build_import(const RawArguments& raw, CommandOptions& out, std::string& error) {
    ImportOptions o;
    o.file = raw.files[0];
    o.images.assign(raw.files.begin() + 1, raw.files.end());
    if (!palette_option(raw, o.palette, error)) return false;
    out = o;
    return true;
}

bool build_convert(const RawArguments& raw, CommandOptions& out, std::string& error) {
    ConvertOptions o;
    o.in = raw.files[0];
    o.out = raw.files[1];
    if (const std::string* v = raw.last("--layout")) {
        int i = 0;
        if (!choice_value("--layout", *v, {"v22", "v21"}, i, error)) return false;
        o.layout = i == 0 ? DatafileLayout::v22 : DatafileLayout::v21;
    }
    if (raw.has("--packed") && raw.has("--plain")) {
        error = "--packed and --plain cannot go together";
        return false;
    }
    if (raw.has("--packed")) o.packed = true;
    if (raw.has("--plain")) o.packed = false;
    o.drop_objects = raw.has("--drop-objects");
    out = o;
    return true;
}

// The sheet, its description and the datafile are three files: given one
// name (s.png twice, ./s.png, a link to it), one would be written over
// another and lost, the command telling of success.
bool separate_sheet_files(const SheetOptions& o, std::string& error) {
    if (!o.json.empty() && same_file(o.image, o.json)) {
        error = "OUT.png " + o.image + " and --json " + o.json +
                " are one file: the sheet and its description need a file each";
        return false;
    }
    const std::pair<const char*, const std::string*> outputs[] = {{"OUT.png ", &o.image}, {"--json ", &o.json}};
    for (const auto& [what, path] : outputs) {
        if (!path->empty() && same_file(*path, o.file)) {
            error = what + *path + " is FILE.dat " + o.file + " itself: the datafile would be written over";
            return false;
        }
    }
    return true;
}

bool build_sheet(const RawArguments& raw, CommandOptions& out, std::string& error) {
    SheetOptions o;
    o.file = raw.files[0];
    o.image = raw.files[1];
    o.names.assign(raw.files.begin() + 2, raw.files.end());
    if (const std::string* v = raw.last("--json-form")) {
        int i = 0;
        if (!choice_value("--json-form", *v, {"array", "hash"}, i, error)) return false;
        if (!raw.has("--json")) {
            error = "--json-form goes with --json OUT.json";
            return false;
        }
        o.json_form = i == 0 ? SheetJsonForm::array : SheetJsonForm::hash;
    }
    if (!file_option(raw, "--json", o.json, error) ||
        !number_option(raw, "--columns", 1, MAX_COLUMNS, o.columns, error) ||
        !number_option(raw, "--padding", 0, MAX_PADDING, o.padding, error) || !separate_sheet_files(o, error))
        return false;
    out = o;
    return true;
}

bool build_unsheet(const RawArguments& raw, CommandOptions& out, std::string& error) {
    UnsheetOptions o;
    o.sheet = raw.files[0];
    o.file = raw.files[1];
    const bool grid = raw.has("--cell"), described = raw.has("--json");
    if (grid == described) {
        error = grid ? "--cell and --json cannot go together" : "give --cell WxH or --json SHEET.json";
        return false;
    }
    if (described && (raw.has("--padding") || raw.has("--name"))) {
        error = std::string(raw.has("--padding") ? "--padding" : "--name") + " goes with --cell, not --json";
        return false;
    }
    if (grid) {
        CellSize cell;
        if (!cell_value("--cell", *raw.last("--cell"), MAX_CELL_SIDE, cell, error)) return false;
        o.cell = cell;
    }
    if (const std::string* v = raw.last("--name")) {
        if (v->empty()) {
            error = "--name needs a prefix";
            return false;
        }
        o.prefix = *v;
    }
    if (!file_option(raw, "--json", o.json, error) ||
        !number_option(raw, "--padding", 0, MAX_PADDING, o.padding, error) ||
        !palette_option(raw, o.palette, error))
        return false;
    out = o;
    return true;
}

// The datafile's palette to a palette file, or taken from one.
bool build_palette(const RawArguments& raw, CommandOptions& out, std::string& error) {
    PaletteOptions o;
    o.file = raw.files[0];
    int i = 0;
    if (raw.has("--set")) {
        if (raw.files.size() != 1) {
            error = "--set takes the palette from IN: give FILE.dat alone";
            return false;
        }
        if (raw.has("--format")) {
            error = "--format goes with OUT, not --set";
            return false;
        }
        if (!file_option(raw, "--set", o.set_from, error)) return false;
        if (const std::string* v = raw.last("--pixels")) {
            if (!choice_value("--pixels", *v, {"keep", "remap", "remap-not-0"}, i, error)) return false;
            o.pixels = static_cast<PixelMode>(i);
        }
        out = o;
        return true;
    }
    if (raw.files.size() != 2) {
        error = "give FILE.dat and OUT, or FILE.dat --set IN";
        return false;
    }
    if (raw.has("--pixels")) {
        error = "--pixels goes with --set";
        return false;
    }
    o.out = raw.files[1];
    if (const std::string* v = raw.last("--format")) {
        const std::vector<const PaletteFormatRow*> rows = writable_palette_formats();
        std::vector<const char*> words;
        for (const PaletteFormatRow* row : rows) words.push_back(row->word);
        if (!choice_value("--format", *v, words, i, error)) return false;
        o.format = rows[i]->id;
    } else if (const PaletteFormatRow* row = palette_format_of_name(o.out)) {
        o.format = row->id;
    } else {
        error = "OUT " + o.out + " names no palette format (.pal .gpl .hex .act .png): give --format";
        return false;
    }
    if (same_file(o.out, o.file)) {
        error = "OUT " + o.out + " is FILE.dat " + o.file + " itself: the datafile would be written over";
        return false;
    }
    out = o;
    return true;
}

// "backward" is another program's word for reverse, taken as it.
const std::vector<const char*> DIRECTION_CHOICES = {"forward", "reverse", "pingpong", "backward"};

bool animation_name(const std::string& name, std::string& error) {
    if (name.empty()) {
        error = "NAME may not be empty";
        return false;
    }
    if (name.size() > MAX_ANIMATION_NAME_LENGTH) {
        error = "NAME is " + std::to_string(name.size()) + " bytes, and an animation's name holds at most " +
                std::to_string(MAX_ANIMATION_NAME_LENGTH);
        return false;
    }
    return true;
}

bool build_anim(const RawArguments& raw, CommandOptions& out, std::string& error) {
    AnimOptions o;
    o.file = raw.files[0];
    o.json = raw.has("--json");
    o.remove = raw.has("--delete");
    const bool shaped = raw.has("--direction") || raw.has("--no-loop");
    if (raw.files.size() == 1) {
        if (o.remove || shaped) {
            error = std::string(o.remove ? "--delete" : raw.has("--direction") ? "--direction" : "--no-loop") +
                    " needs the NAME of an animation";
            return false;
        }
        out = o;
        return true;
    }
    o.name = raw.files[1];
    if (!animation_name(o.name, error)) return false;
    const bool defining = raw.files.size() > 2;
    if (o.remove && (defining || shaped || o.json)) {
        error = "--delete goes alone with FILE.dat and NAME";
        return false;
    }
    if (shaped && !defining) {
        error = std::string(raw.has("--direction") ? "--direction" : "--no-loop") +
                " goes with the frames of the animation: NAME SPRITE[:MS]...";
        return false;
    }
    if (defining && o.json) {
        error = "--json goes with a listing, not with frames";
        return false;
    }
    for (size_t i = 2; i < raw.files.size(); ++i) {
        AnimationFrame frame;
        if (!frame_value(raw.files[i], frame, error)) return false;
        o.frames.push_back(frame);
    }
    if (const std::string* v = raw.last("--direction")) {
        int i = 0;
        if (!choice_value("--direction", *v, DIRECTION_CHOICES, i, error)) return false;
        const AnimationDirection directions[] = {AnimationDirection::forward, AnimationDirection::reverse,
                                                 AnimationDirection::ping_pong, AnimationDirection::reverse};
        o.direction = directions[i];
    }
    o.loop = !raw.has("--no-loop");
    out = o;
    return true;
}

bool build_gif(const RawArguments& raw, CommandOptions& out, std::string& error) {
    GifOptions o;
    o.file = raw.files[0];
    o.name = raw.files[1];
    o.out = raw.files[2];
    o.transparent = raw.has("--transparent");
    if (!animation_name(o.name, error) || !number_option(raw, "--scale", 1, MAX_GIF_SCALE, o.scale, error))
        return false;
    if (o.out.empty()) {
        error = "OUT.gif needs a file name";
        return false;
    }
    if (same_file(o.out, o.file)) {
        error = "OUT.gif " + o.out + " is FILE.dat " + o.file + " itself: the datafile would be written over";
        return false;
    }
    out = o;
    return true;
}

const char LIST_HELP[] =
    "Prints one line per object of the datafile, in file order: its index (the\n"
    "number a game finds it by), its kind, its size and its name.  Sprites (8-bit\n"
    "bitmaps) show width x height, other objects the bytes they hold in the file.\n"
    "The objects of a nested datafile (kind FILE) follow it, numbered 3.0, 3.1,\n"
    "... under object 3.  Names are shown in upper case, as Pelkin holds them; a\n"
    "control character in a name is shown as \\n, \\t or \\xNN (bytes 0-31, 127,\n"
    "and 128-159 where they are not part of a UTF-8 letter), a backslash as \\\\.\n"
    "\n"
    "  --json   the same as one JSON document:\n"
    "           {\"file\": \"game.dat\", \"layout\": \"v2.2\", \"packed\": false, \"objects\": [\n"
    "             {\"index\": 0, \"kind\": \"PAL\", \"name\": \"PAL\", \"bytes\": 1024},\n"
    "             {\"index\": 1, \"kind\": \"BMP\", \"name\": \"BALL\",\n"
    "              \"width\": 32, \"height\": 20},\n"
    "             {\"index\": 2, \"kind\": \"FILE\", \"name\": \"LEVEL\", \"bytes\": 300,\n"
    "              \"objects\": [...]}]}\n"
    "           A name is a string of bytes: each byte is written as the character\n"
    "           of the same number (ISO 8859-1), so that name.encode(\"latin-1\")\n"
    "           gives the bytes back; the JSON is plain ASCII.\n";

const char EXPORT_HELP[] =
    "Writes each named sprite (every sprite when no NAME is given) into OUTDIR as\n"
    "an image file named after the sprite, with the datafile's palette.\n"
    "\n"
    "  --format png   8-bit indexed PNG, the whole palette, index 0 transparent\n"
    "                 (the default)\n"
    "  --format pcx   256-colour PCX\n"
    "  --format pbm   Xlib planar PBM, of sprites up to 128 x 128; it lays pixels\n"
    "                 out four columns to a byte, so a sprite whose width is no\n"
    "                 multiple of 4 is written wider, with columns of colour 0 at\n"
    "                 its right (1 x 1 becomes 4 x 1), and a note on standard\n"
    "                 error tells of each such sprite\n"
    "  --pbm djgpp    PBM header fields of 16 bits, as the editor writes them by\n"
    "                 default; --pbm tc: of one byte\n"
    "\n"
    "NAMEs are matched without regard to case; a NAME that no sprite has ends the\n"
    "command before anything is written, and a sprite named twice is written once.\n"
    "A file is named after its sprite, with '_' for what a file name must not hold\n"
    "('/', control characters, a leading '-' or '.', \"..\").  An unnamed sprite is\n"
    "written as SPRITE_nnn (nnn its place among the sprites, from 000), and the\n"
    "second, third, ... sprite of one file name gets _2, _3, ..., never the name of\n"
    "another sprite of the datafile, and the same whichever sprites are exported:\n"
    "import puts each file back into its sprite.  Files of the same names in\n"
    "OUTDIR are replaced; OUTDIR is made when missing, with any folder above it\n"
    "that is missing.  Every file is written, or none.\n";

const char IMPORT_HELP[] =
    "Adds each image to the datafile as a sprite, or puts its pixels into the\n"
    "sprite it is named for (which keeps its name, its place and its\n"
    "properties).  FILE.dat is made when missing.  Images are PNG (of any kind),\n"
    "PCX (256 colours or true colour) or Xlib PBM (told by the extension .pbm).\n"
    "An image whose file name, without its extension and in either case, is the\n"
    "one export gives a sprite goes into that sprite: \"MY HERO.png\", \"X.PNG.png\",\n"
    "DUP_3.png for the second of sprites named DUP, SPRITE_015.png for an\n"
    "unnamed sprite (which stays unnamed).  Any other image is named after its\n"
    "file as the editor names imports: in upper case, with '_' for every\n"
    "character but letters, digits and '_' (art/walk-1.png gives WALK_1); the\n"
    "sprite of that name takes its pixels, or it is added.  An image larger than\n"
    "the editor's 128 x 128 canvas is kept whole.\n"
    "Everything else in the datafile stays as it was: its other objects, their\n"
    "order and properties, its layout and its packing.\n"
    "\n"
    "  --palette keep          \"Load only sprite data\": the pixel values as they\n"
    "                          are (the default for an existing datafile)\n"
    "  --palette replace       \"Replace palette\": the datafile takes the image's\n"
    "                          palette (the default for a new datafile)\n"
    "  --palette remap         \"Remap all colors\": each colour becomes the nearest\n"
    "                          one of the datafile's palette\n"
    "  --palette remap-not-0   \"Remap colors (not 0)\": the same among entries 1 to\n"
    "                          255; colour 0, the transparent one, stays 0\n"
    "\n"
    "Grey, true-colour and RGBA images are matched to the datafile's palette, a\n"
    "fully transparent pixel becoming 0.  A new datafile starts from Allegro's\n"
    "default palette, against which keep and remap then work.  PBM files hold no\n"
    "palette: their pixel values are kept.\n"
    "Two images for one sprite, or images whose palettes differ under replace,\n"
    "end the command before anything is written.\n";

const char CONVERT_HELP[] =
    "Writes IN.dat again as OUT.dat (which may be IN.dat itself).\n"
    "\n"
    "  --layout v22     Allegro v2.2: named, chunked objects\n"
    "  --layout v21     Allegro v2.1: numbered objects, with the C header of object\n"
    "                   indexes beside it (OUT.h)\n"
    "  --packed         LZSS-compressed (\"slh!\")\n"
    "  --plain          not compressed (\"slh.\")\n"
    "  --drop-objects   lets v2.1 leave out what it cannot hold (every object but\n"
    "                   the sprites and the palette, every property but their\n"
    "                   names) and change the names its header cannot spell or\n"
    "                   would define twice (HERO WALK as HERO_WALK, a second DUP\n"
    "                   as DUP_2); without it such a datafile is refused, the\n"
    "                   losses named, and nothing is written\n"
    "\n"
    "Without --layout, --packed or --plain, OUT.dat has the layout and the packing\n"
    "of IN.dat.\n";

const char SHEET_HELP[] =
    "Lays the named sprites (every sprite when no NAME is given; in the order\n"
    "given) out on one 8-bit indexed PNG with the datafile's palette, index 0\n"
    "transparent.  Each sprite has a cell the size of the largest one and sits at\n"
    "its top-left corner; cells go in rows from the top left.  First come the\n"
    "datafile's animations whose every frame is a chosen sprite, each as a run of\n"
    "cells in its order (a sprite shown twice has a cell each time), then the\n"
    "chosen sprites no such animation shows.\n"
    "\n"
    "  --json OUT.json   also writes the description that sprite-sheet tools and\n"
    "                    engines read:\n"
    "                    {\"frames\": [{\"filename\": \"BALL\", \"frame\": {\"x\": 0, \"y\": 0,\n"
    "                    \"w\": 32, \"h\": 20}, ..., \"duration\": 120}, ...],\n"
    "                    \"animations\": {\"WALK\": [\"BALL\", ...]},\n"
    "                    \"meta\": {\"image\": \"OUT.png\", \"size\": {\"w\": 64, \"h\": 20},\n"
    "                    \"frameTags\": [{\"name\": \"WALK\", \"from\": 0, \"to\": 3,\n"
    "                    \"direction\": \"pingpong\"}], ...}}\n"
    "                    A frame of an animation has its \"duration\" in ms; one of\n"
    "                    none has no \"duration\".  \"from\" and \"to\" are the places\n"
    "                    of an animation's first and last frames, from 0; one that\n"
    "                    plays once has \"repeat\": \"1\".\n"
    "  --json-form array the frames as an array, each with its \"filename\" (the\n"
    "                    default); --json-form hash: as an object keyed by the\n"
    "                    frames' names, in the same order (PixiJS finds frames by\n"
    "                    name only in this form)\n"
    "  --columns N       N cells in a row (default: as many as make the sheet about\n"
    "                    square)\n"
    "  --padding P       P pixels of colour 0 between cells (default 0)\n"
    "\n"
    "Names are written as list --json writes them, each sprite's as export names\n"
    "its file (without the changes a file name needs): unnamed sprites as\n"
    "SPRITE_nnn, the second, third, ... sprite of one name with _2, _3, ...\n"
    "(never another sprite's name, the same whichever sprites are chosen), and a\n"
    "sprite laid out again with a name of its own.  An animation that shows some\n"
    "of the chosen sprites and others too is left out, and told on standard\n"
    "error.  The PNG and the JSON are both written, or neither; they must be two\n"
    "files, and neither of them FILE.dat.\n";

const char UNSHEET_HELP[] =
    "Cuts a sheet into sprites and adds them to FILE.dat as import does (FILE.dat\n"
    "is made when missing).  A frame or cell named as sheet names a sprite of\n"
    "FILE.dat (DUP_3 for the second of sprites named DUP) goes into that sprite,\n"
    "which keeps its name, place and properties; any other is added.\n"
    "\n"
    "  --cell WxH       cells of W x H pixels in rows from the top left; the cells\n"
    "                   after the last one that holds a pixel other than 0 are\n"
    "                   left out\n"
    "  --padding P      P pixels between cells (default 0)\n"
    "  --name PREFIX    names PREFIX_000, PREFIX_001, ... (default: the sheet's\n"
    "                   name, as import names a sprite)\n"
    "  --json FILE      the rectangles and names of a description in the frames-\n"
    "                   array form that sheet writes (the frames-hash form too);\n"
    "                   a trimmed frame gets back its source size.  Its\n"
    "                   \"frameTags\" become animations of the frames' sprites,\n"
    "                   with the frames' \"duration\" (100 ms where none is\n"
    "                   given), replacing animations of the same names; a tag\n"
    "                   out of the frames' range or of an unknown direction is\n"
    "                   refused.  The frames\n"
    "                   of sheet's own descriptions keep their whole names; other\n"
    "                   tools' name image files, and lose an image extension as\n"
    "                   an import's file names do (walk_01.png gives WALK_01).\n"
    "                   A frame or source larger than an import takes (8192\n"
    "                   pixels a side, 16777216 in all) is refused.\n"
    "  --palette MODE   keep, replace, remap or remap-not-0, as for import\n";

const char PALETTE_HELP[] =
    "Writes the datafile's palette as a palette file, or sets it from one.\n"
    "\n"
    "  --format raw    768 bytes of 6-bit red, green and blue (the editor's .pal;\n"
    "                  the default for .pal)\n"
    "  --format jasc   JASC-PAL text, as Paint Shop Pro writes it (also .pal)\n"
    "  --format gpl    a GIMP palette (.gpl)\n"
    "  --format hex    one rrggbb a line, as Lospec gives them (.hex)\n"
    "  --format act    a Photoshop colour table of 772 bytes (.act)\n"
    "  --format png    a swatch: a 256 x 1 PNG, pixel i of entry i (.png)\n"
    "  --set IN        takes the palette from IN, a file of any of these formats or\n"
    "                  a RIFF palette, told by its bytes as much as by its name.\n"
    "                  A file of fewer than 256 colours sets the first entries\n"
    "                  and leaves the others as they are.\n"
    "  --pixels keep   the sprites keep their pixel values, which then show the\n"
    "                  new colours (the default)\n"
    "  --pixels remap  every pixel of every sprite becomes the entry of the new\n"
    "                  palette nearest its old colour, so the sprites keep their\n"
    "                  look\n"
    "  --pixels remap-not-0   the same among entries 1 to 255: pixels of colour 0,\n"
    "                  the transparent one, stay 0, and no other pixel becomes 0\n"
    "\n"
    "Without --format, OUT's extension chooses the format.  Colours are 8-bit in\n"
    "every format but raw: the palette's 6-bit c is written as (c << 2) | (c >> 4)\n"
    "and read back as v >> 2.  With --set, everything else in FILE.dat stays as it\n"
    "was: its other objects, their order and properties, its layout and its\n"
    "packing.\n";
const char ANIM_HELP[] =
    "The animations of the datafile: named runs of sprites, each frame held for a\n"
    "time of its own, played forward, in reverse or back and forth (pingpong),\n"
    "once or over and over.  The editor's Anim panel plays and makes them.\n"
    "\n"
    "  pelkin anim FILE.dat              lists every animation: its name, frames,\n"
    "                                    total time, direction and loop, then each\n"
    "                                    frame's time and sprite\n"
    "  pelkin anim FILE.dat NAME         shows that one\n"
    "  pelkin anim FILE.dat NAME SPRITE[:MS]...\n"
    "                                    defines the animation, or replaces the one\n"
    "                                    of that name: each SPRITE shown for MS\n"
    "                                    milliseconds (1 to 65535; 100 when not\n"
    "                                    given, the Anim panel's 10 frames a second)\n"
    "  pelkin anim FILE.dat NAME --delete   removes it\n"
    "\n"
    "  --direction forward|reverse|pingpong   how it plays (default forward;\n"
    "                                    backward is taken as reverse)\n"
    "  --no-loop                         plays once (default: over and over)\n"
    "  --json                            the listing as one JSON document:\n"
    "           {\"file\": \"game.dat\", \"animations\": [{\"name\": \"WALK\",\n"
    "             \"direction\": \"pingpong\", \"loop\": true, \"frames\": [\n"
    "             {\"sprite\": \"HERO_1\", \"duration\": 120}, ...]}, ...]}\n"
    "           with NAME, the one animation alone in the list; names are\n"
    "           written as list --json writes them\n"
    "\n"
    "A SPRITE is named as sheet and export name it (DUP_2 for the second of\n"
    "sprites named DUP), letters in either case; it is split from its MS at the\n"
    "last \":\" that digits alone follow, as names may hold \":\" (HERO:1:80 is\n"
    "HERO:1 for 80 ms; A:B is the sprite A:B).  Only a sprite with a name can\n"
    "join: an unnamed one (SPRITE_nnn) is refused, as a sprite that is not in the\n"
    "file is.  Animation names are told apart byte for byte (walk and WALK are\n"
    "two).  Everything else in the datafile stays as it was.\n";

const char GIF_HELP[] =
    "Writes the animation NAME as an animated GIF: the datafile's palette exactly,\n"
    "each frame shown for its own time (rounded to hundredths of a second, at\n"
    "least 2/100, as browsers show shorter ones for a tenth), reverse and\n"
    "pingpong unrolled into the frames as they play, and for a looping animation\n"
    "the block that has viewers play it for ever.  Frames of different sizes sit\n"
    "at the top-left corner of a picture as large as the largest of them, the\n"
    "rest of it colour 0.\n"
    "\n"
    "  --scale N       every pixel N x N pixels of the GIF, N from 1 to 16\n"
    "                  (default 1)\n"
    "  --transparent   colour 0 transparent, as a game's masked drawing leaves it\n"
    "                  out (default: drawn in its colour)\n"
    "\n"
    "OUT.gif is replaced only once the whole GIF is made; \"-\" is a file named -.\n";

}  // namespace

const std::vector<CommandRule>& command_rules() {
    static const std::vector<CommandRule> rules = {
        {"list", "pelkin list FILE.dat [--json]", "list the objects of a datafile", LIST_HELP,
         {{"--json", nullptr}}, 1, 1, "one FILE.dat", build_list},
        {"export", "pelkin export FILE.dat OUTDIR [--format png|pcx|pbm] [--pbm djgpp|tc]\n"
         "                     [NAME...]",
         "write sprites as PNG, PCX or PBM files", EXPORT_HELP,
         {{"--format", "png|pcx|pbm"}, {"--pbm", "djgpp|tc"}}, 2, ANY, "FILE.dat and OUTDIR", build_export},
        {"import", "pelkin import FILE.dat IMAGE...\n"
         "                     [--palette keep|replace|remap|remap-not-0]",
         "add or replace sprites from PNG, PCX and PBM files", IMPORT_HELP,
         {{"--palette", PALETTE_VALUE}}, 2, ANY, "FILE.dat and one IMAGE or more", build_import},
        {"convert", "pelkin convert IN.dat OUT.dat [--layout v22|v21] [--packed|--plain]\n"
         "                      [--drop-objects]",
         "write a datafile in another layout", CONVERT_HELP,
         {{"--layout", "v22|v21"}, {"--packed", nullptr}, {"--plain", nullptr}, {"--drop-objects", nullptr}}, 2, 2,
         "IN.dat and OUT.dat", build_convert},
        {"sheet", "pelkin sheet FILE.dat OUT.png [--json OUT.json] [--json-form array|hash]\n"
         "                    [--columns N] [--padding P] [NAME...]",
         "lay sprites out on one PNG, with a JSON description", SHEET_HELP,
         {{"--json", "OUT.json"}, {"--json-form", "array|hash"}, {"--columns", "N"}, {"--padding", "P"}}, 2, ANY,
         "FILE.dat and OUT.png",
         build_sheet},
        {"unsheet",
         "pelkin unsheet SHEET.png FILE.dat --cell WxH [--padding P]\n"
         "                      [--name PREFIX] [--palette MODE]\n"
         "       pelkin unsheet SHEET.png FILE.dat --json SHEET.json [--palette MODE]",
         "cut a sheet into sprites", UNSHEET_HELP,
         {{"--cell", "WxH"}, {"--padding", "P"}, {"--name", "PREFIX"}, {"--json", "SHEET.json"},
          {"--palette", PALETTE_VALUE}},
         2, 2, "SHEET.png and FILE.dat", build_unsheet},
        {"palette",
         "pelkin palette FILE.dat OUT [--format raw|jasc|gpl|hex|act|png]\n"
         "       pelkin palette FILE.dat --set IN [--pixels keep|remap|remap-not-0]",
         "write the palette as a palette file, or set it from one", PALETTE_HELP,
         {{"--format", "raw|jasc|gpl|hex|act|png"}, {"--set", "IN"}, {"--pixels", "keep|remap|remap-not-0"}}, 1, 2,
         "FILE.dat and OUT, or FILE.dat --set IN", build_palette},
        {"anim",
         "pelkin anim FILE.dat [NAME] [--json]\n"
         "       pelkin anim FILE.dat NAME SPRITE[:MS]... [--direction forward|reverse|pingpong]\n"
         "                   [--no-loop]\n"
         "       pelkin anim FILE.dat NAME --delete",
         "list, show, define or delete animations", ANIM_HELP,
         {{"--json", nullptr}, {"--direction", "forward|reverse|pingpong"}, {"--no-loop", nullptr},
          {"--delete", nullptr}},
         1, ANY, "FILE.dat", build_anim},
        {"gif", "pelkin gif FILE.dat NAME OUT.gif [--scale N] [--transparent]", "write an animation as an animated GIF",
         GIF_HELP, {{"--scale", "N"}, {"--transparent", nullptr}}, 3, 3, "FILE.dat, NAME and OUT.gif", build_gif},
    };
    return rules;
}

const CommandRule* find_command_rule(const std::string& name) {
    for (const CommandRule& r : command_rules())
        if (name == r.name) return &r;
    return nullptr;
}

std::string help_text(const std::string& command) {
    if (const CommandRule* r = find_command_rule(command))
        return std::string("Usage: ") + r->usage + "\n\n" + r->help;
    std::string text =
        "Pelkin, a 256-colour sprite editor, and its command line for game build scripts.\n"
        "\n"
        "Usage: pelkin [--scale 1|2|3|4|auto] [FILE.dat]   opens the editor\n"
        "       pelkin COMMAND ARGUMENTS...                works on files, with no window\n"
        "\n"
        "The editor needs an X display; it loads FILE.dat into its sprite bank.\n"
        "The commands need no display:\n"
        "\n";
    for (const CommandRule& r : command_rules()) {
        std::string name = r.name;
        name.resize(9, ' ');
        text += "  " + name + r.summary + "\n";
    }
    text +=
        "\n"
        "  pelkin COMMAND --help   the arguments and options of a command\n"
        "  pelkin --version        the version\n"
        "\n"
        "Exit status: 0 done; 1 failed (one line on standard error names the file and\n"
        "the reason, and nothing was written); 2 a wrong command line (the usage is\n"
        "shown).  A datafile named like a command opens in the editor as ./list.\n"
        "An unknown option, a second file name or a mistyped command is a wrong\n"
        "command line, told before any window opens.\n";
    return text;
}

std::string usage_text(const std::string& command) {
    if (const CommandRule* r = find_command_rule(command))
        return std::string("Usage: ") + r->usage + "\nMore: pelkin " + r->name + " --help\n";
    std::string names;
    for (const CommandRule& r : command_rules()) names += (names.empty() ? "" : "|") + std::string(r.name);
    return "Usage: pelkin [--scale 1|2|3|4|auto] [FILE.dat]\n"
           "       pelkin " + names + " ARGUMENTS...\n"
           "More: pelkin --help\n";
}

std::string version_text() { return VERSION; }
