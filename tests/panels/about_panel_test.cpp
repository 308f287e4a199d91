// The About panel's picture in its frame, and the version its title names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cli/arguments.h"
#include "core/version.h"
#include "gui/toolkit_testing.h"
#include "gui/widgets.h"
#include "panels/about_panel.h"
#include "shell/resources.h"
#include "support/fake_resources.h"

namespace {

using namespace toolkit_testing;

using AboutLogoTest = ReferenceTest;

TEST_F(AboutLogoTest, LogoSitsInASunkenFrameWithABlackInnerEdge) {
    // The fake About picture is 81 x 128.
    DIALOG d = object(about_logo_proc, 20, 30, 84, 131, 0, gui::SLOT_BLUE);
    about_logo_proc(MSG_DRAW, &d, 0);
    const int x = 20, y = 30, w = 84, h = 131;
    hline(ref, x, y, x + w - 1, slot(gui::SLOT_DARK_BLUE));
    vline(ref, x, y + 1, y + h - 1, slot(gui::SLOT_DARK_BLUE));
    hline(ref, x, y + h, x + w, slot(gui::SLOT_LIGHT_BLUE));
    vline(ref, x + w, y, y + h - 1, slot(gui::SLOT_LIGHT_BLUE));
    hline(ref, x + 1, y + h - 1, x + w - 1, slot(gui::SLOT_BLACK));
    vline(ref, x + w - 1, y + 1, y + h - 1, slot(gui::SLOT_BLACK));
    rectfill(ref, x + 1, y + 1, x + 81, y + 128, fake_resources::picture_color(73));
    EXPECT_EQ(harness::count_differences(screen, ref), 0);
}

TEST_F(AboutLogoTest, AMissingPictureDrawsNothing) {
    fake_resources::uninstall();
    DATAFILE* saved = res_data;
    res_data = nullptr;
    DIALOG d = object(about_logo_proc, 20, 30, 84, 131, 0, gui::SLOT_BLUE);
    about_logo_proc(MSG_DRAW, &d, 0);
    EXPECT_TRUE(filled(21, 31, 102, 159, BACKGROUND)) << "nothing inside the black edges";
    EXPECT_EQ(getpixel(screen, 103, 160), slot(gui::SLOT_BLACK));
    EXPECT_EQ(gui::picture(RES_ABOUT_PICTURE), nullptr);
    gui::draw_picture(RES_ABOUT_PICTURE, 0, 0);
    EXPECT_EQ(getpixel(screen, 0, 0), BACKGROUND);
    res_data = saved;
}

// The title line and `pelkin --version` both name the build's version, so
// changing the project's version changes what both say.
TEST(AboutPanel, TheTitleNamesTheVersionThatPelkinVersionPrints) {
    EXPECT_EQ(version_text(), std::string("pelkin ") + PELKIN_VERSION);
    const char* title = nullptr;
    for (const DIALOG* d = about_panel_dialog; d->proc; ++d) {
        const auto* text = static_cast<const char*>(d->dp);
        if (d->proc == gui::d_label_proc && text && std::strncmp(text, "Pelkin ", 7) == 0) title = text;
    }
    ASSERT_NE(title, nullptr) << "no title line on the About panel";
    EXPECT_EQ(std::string(title), std::string("Pelkin ") + PELKIN_VERSION + " - sprite editor");
}

}  // namespace
