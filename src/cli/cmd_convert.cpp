// pelkin convert IN.dat OUT.dat [--layout v22|v21] [--packed|--plain] [--drop-objects]
#include <string>

#include "cli/cli_failure.h"
#include "cli/commands.h"
#include "cli/datafile_io.h"
#include "cli/printable_text.h"
#include "codec/datafile_header.h"

void run_convert(const ConvertOptions& options, std::ostream& out) {
    CliDatafile data;
    read_cli_datafile(options.in, data);
    const DatafileLayout layout = options.layout.value_or(data.layout);
    const bool packed = options.packed.value_or(data.packed);
    // The numbered layout holds the palette and the sprites alone.
    const std::string lost = layout == DatafileLayout::v21 ? v21_loss_text(data.kept) : "";
    if (!lost.empty() && !options.drop_objects)
        fail(options.in, "v2.1 cannot hold " + lost + " of this file; --drop-objects writes it without them");
    write_cli_datafile(options.out, data, layout, packed);

    const size_t sprites = data.bank.sprites().size();
    out << printable(options.out) << ": " << layout_text(layout) << ", " << (packed ? "packed" : "plain") << ", "
        << sprites << (sprites == 1 ? " sprite" : " sprites");
    if (layout == DatafileLayout::v21) out << ", header " << printable(header_file_name(options.out));
    if (!lost.empty()) out << "; left out " << lost;
    out << "\n";
}
