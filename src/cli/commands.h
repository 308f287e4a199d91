// The subcommands of the command line.  Each reads what it needs whole, does
// its work in memory, and only then writes, through temporary files; lines
// telling what was done go to `out`.  A failure throws CliFailure
// (cli_failure.h) before anything was written.
#pragma once

#include <ostream>

#include "cli/arguments.h"

void run_list(const ListOptions& options, std::ostream& out);
void run_export(const ExportOptions& options, std::ostream& out);
void run_import(const ImportOptions& options, std::ostream& out);
void run_convert(const ConvertOptions& options, std::ostream& out);
void run_sheet(const SheetOptions& options, std::ostream& out);
void run_unsheet(const UnsheetOptions& options, std::ostream& out);
void run_palette(const PaletteOptions& options, std::ostream& out);
void run_anim(const AnimOptions& options, std::ostream& out);
void run_gif(const GifOptions& options, std::ostream& out);
