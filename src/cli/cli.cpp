#include "cli/cli.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <new>
#include <variant>

#include "cli/arguments.h"
#include "cli/cli_failure.h"
#include "cli/commands.h"
#include "cli/printable_text.h"
#include "codec/temporary_files.h"

namespace {

// The file a command is about, for a failure no codec could pin on a file
// (memory running out).
struct MainFile {
    std::string operator()(const ListOptions& o) const { return o.file; }
    std::string operator()(const ExportOptions& o) const { return o.file; }
    std::string operator()(const ImportOptions& o) const { return o.file; }
    std::string operator()(const ConvertOptions& o) const { return o.in; }
    std::string operator()(const SheetOptions& o) const { return o.file; }
    std::string operator()(const UnsheetOptions& o) const { return o.sheet; }
    std::string operator()(const PaletteOptions& o) const { return o.file; }
    std::string operator()(const AnimOptions& o) const { return o.file; }
    std::string operator()(const GifOptions& o) const { return o.file; }
};

struct Run {
    std::ostream& out;
    void operator()(const ListOptions& o) const { run_list(o, out); }
    void operator()(const ExportOptions& o) const { run_export(o, out); }
    void operator()(const ImportOptions& o) const { run_import(o, out); }
    void operator()(const ConvertOptions& o) const { run_convert(o, out); }
    void operator()(const SheetOptions& o) const { run_sheet(o, out); }
    void operator()(const UnsheetOptions& o) const { run_unsheet(o, out); }
    void operator()(const PaletteOptions& o) const { run_palette(o, out); }
    void operator()(const AnimOptions& o) const { run_anim(o, out); }
    void operator()(const GifOptions& o) const { run_gif(o, out); }
};

int say_failure(const std::string& file, const std::string& reason) {
    std::cout.flush();
    std::cerr << "pelkin: " << printable(file) << ": " << reason << "\n";
    return 1;
}

int run(const CommandOptions& options) {
    // No display and no window: the library's system driver that needs none.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::cerr << "pelkin: Allegro could not start: " << allegro_error << "\n";
        return 1;
    }
    set_color_depth(8);
    // Ctrl-C, a kill or a closed terminal leaves no temporary file of a save.
    remove_temporary_files_on_signals();
    try {
        std::visit(Run{std::cout}, options);
    } catch (const CliFailure& f) {
        return say_failure(f.file(), f.reason());
    } catch (const std::bad_alloc&) {
        return say_failure(std::visit(MainFile{}, options), "not enough memory");
    }
    std::cout.flush();
    if (!std::cout) return say_failure("standard output", "could not be written");
    return 0;
}

}  // namespace

bool starts_command_line(int argc, const char* const* argv) { return argc > 1 && is_command_line(argv[1]); }

int run_command_line(int argc, const char* const* argv) {
    const ParsedCommandLine parsed = parse_command_line_arguments(argc, argv);
    switch (parsed.outcome) {
    case ParseOutcome::help: std::cout << help_text(parsed.command); return 0;
    case ParseOutcome::version: std::cout << version_text() << "\n"; return 0;
    case ParseOutcome::usage_error:
        std::cerr << "pelkin: " << (parsed.command.empty() ? "" : parsed.command + ": ") << printable(parsed.error)
                  << "\n"
                  << usage_text(parsed.command);
        return 2;
    case ParseOutcome::run: break;
    }
    return run(parsed.options);
}
