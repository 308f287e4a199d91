#include "gui/assets.h"

namespace gui {
namespace {
TOOLKIT_ASSETS given;
}  // namespace

void set_toolkit_assets(const TOOLKIT_ASSETS& assets) { given = assets; }
const TOOLKIT_ASSETS& toolkit_assets() { return given; }

}  // namespace gui
