// Shared set-up of the Disk Op tests: a fresh editor state (bank_testing),
// the Disk Op panel on show, and a scratch directory tree in which the panel
// starts, so that no test ever looks at the user's own files.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "codec/datafile_test_support.h"
#include "edit/bank_testing.h"
#include "files/places.h"
#include "files/sprite_files.h"
#include "panels/diskop_panel.h"
#include "shell/main_screen.h"
#include "shell/settings.h"

namespace diskop_testing {

inline std::string at(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
inline std::string click_at(int x, int y) { return at(x, y) + "wait 5\npress 1\nwait 5\nrelease\nwait 5\n"; }

inline void make_dir(const std::string& path) { ::mkdir(path.c_str(), 0755); }
inline void touch(const std::string& path, const std::string& content = "x") {
    std::ofstream(path, std::ios::binary) << content;
}
inline bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Enter on the first button of the question that opens next: "  Yes  ";
// Right and Enter: "  No   ".
const std::string YES = "wait 60\nkey 0x430d\nwait 20\n";
const std::string NO = "wait 60\nkey 0x5300\nwait 20\nkey 0x430d\nwait 20\n";

// The listing of a kind as texts.
inline std::vector<std::string> listing(int kind) {
    std::vector<std::string> v;
    for (int i = 0; i < dir_lists[kind].count; ++i) v.push_back(dir_lists[kind].names[i]);
    return v;
}

inline DIALOG* object(int i) { return &diskop_panel_dialog[i]; }

// Where `name` is in the kind's listing, -1 when it is not listed.
inline int index_of(int kind, const std::string& name) {
    const std::vector<std::string> names = listing(kind);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

class DiskopTest : public bank_testing::BankTest {
protected:
    void SetUp() override {
        BankTest::SetUp();
        panel_list = DIALOG{};
        panel_list.d1 = PANEL_DISKOP;
        set_panel_list(&panel_list);
        diskop_settings = DiskopSettings{};
        settings.tc_pbm = false;
        had_home = std::getenv("HOME") != nullptr;
        saved_home = had_home ? std::getenv("HOME") : "";
        home = root.path() + "/home/";
        start = root.path() + "/start/";
        volumes = root.path() + "/volumes/";
        make_dir(home);
        make_dir(start);
        make_dir(volumes);
        ::setenv("HOME", home.c_str(), 1);
    }
    void TearDown() override {
        diskop_exit();
        set_file_name_field(nullptr);
        set_panel_list(nullptr);
        if (had_home) ::setenv("HOME", saved_home.c_str(), 1);
        else ::unsetenv("HOME");
        BankTest::TearDown();
    }
    // The panel starts in `start`, finding volumes under `volumes`.
    void init() { diskop_init_at(start.c_str(), volumes.c_str()); }
    void type_file_name(const char* text) {
        std::snprintf(file_name_text, FILE_NAME_STORAGE, "%s", text);
    }
    // Shows `kind` as if its row had been picked in the Item list.
    void show_kind(int kind) {
        object(DISKOP_ITEM_LIST)->d1 = kind;
        gui::send_message(object(DISKOP_ITEM_LIST), MSG_START, 0);
        sync_scrollbar();
    }
    // Opens a listed entry as a click on it would.
    void open(int kind, const std::string& name) {
        const int i = index_of(kind, name);
        ASSERT_GE(i, 0) << name << " is listed";
        activate_file_entry(i);
    }
    // Clicks the Item list's row for `kind`.
    void choose_kind(int kind) {
        harness::play(click_at(160, 363 + 16 * kind + 8));
        gui::send_message(object(DISKOP_ITEM_LIST), MSG_CLICK, 0);
    }

    datafile_test::ScratchDir root;
    std::string home, start, volumes, saved_home;
    bool had_home = false;
    DIALOG panel_list{};
};

}  // namespace diskop_testing
