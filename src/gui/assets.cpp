#include "gui/assets.h"

namespace gui {
namespace {
ToolkitAssets given;
}  // namespace

void set_toolkit_assets(const ToolkitAssets& assets) { given = assets; }
const ToolkitAssets& toolkit_assets() { return given; }

}  // namespace gui
