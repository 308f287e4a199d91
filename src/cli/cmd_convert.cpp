// pelkin convert IN.dat OUT.dat [--layout v22|v21] [--packed|--plain] [--drop-objects]
#include <string>

#include "cli/cli_failure.h"
#include "cli/commands.h"
#include "cli/datafile_io.h"
#include "cli/printable_text.h"
#include "codec/datafile_header.h"

void run_convert(const ConvertOptions& options, std::ostream& out) {
    // Taken before the read: converted in place, the file read is the one
    // replaced; converted to another file, an import into that file at the
    // same time goes before or after this convert, rather than putting back
    // the file this one replaced.
    const FolderLock lock = lock_datafile_folder(options.out);
    CliDatafile data;
    read_cli_datafile(options.in, data);
    const DatafileLayout layout = options.layout.value_or(data.layout);
    const bool packed = options.packed.value_or(data.packed);
    // The numbered layout holds the palette, the pixels and names the header
    // can spell, nothing else: no animations or ramps either.
    const V21Loss loss = layout == DatafileLayout::v21 ? v21_loss(data.bank, data.kept, data.animations, data.ramps) : V21Loss();
    if (loss.any() && !options.drop_objects) fail(options.in, v21_refusal_text(loss));
    write_cli_datafile(lock, options.out, data, layout, packed);

    const size_t sprites = data.bank.sprites().size();
    out << printable(options.out) << ": " << layout_text(layout) << ", " << (packed ? "packed" : "plain") << ", "
        << sprites << (sprites == 1 ? " sprite" : " sprites");
    if (layout == DatafileLayout::v21) out << ", header " << printable(header_file_name(options.out));
    out << v21_done_text(loss);
    out << "\n";
}
