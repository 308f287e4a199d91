#include "app/wiring.h"

#include "gui/assets.h"
#include "model/palette.h"
#include "shell/resources.h"

namespace {

FONT* message_font() { return res_font(RES_FONT_MESSAGE); }
FONT* interface_font() { return res_font(font_index); }
const RGB* edited_palette() { return edit_palette; }

}  // namespace

void connect_toolkit() {
    gui::TOOLKIT_ASSETS assets;
    assets.picture = res_bitmap;
    assets.message_font = message_font;
    assets.interface_font = interface_font;
    assets.faded_in_palette = edited_palette;
    assets.pictures = gui::TOOLKIT_PICTURES{RES_CHECK_ON, RES_CHECK_ON_PRESSED, RES_CHECK_OFF,
                                            RES_CHECK_OFF_PRESSED, RES_RADIO_OFF, RES_RADIO_ON,
                                            RES_RADIO_PRESSED};
    gui::set_toolkit_assets(assets);
}
