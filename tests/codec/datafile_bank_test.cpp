// A datafile read whole becomes the bank: its images in file order, empty
// ones as empty entries, the serials that key what the file keeps aside, and
// nothing of the bank touched when memory runs out on the way.
#include <gtest/gtest.h>

#include <string>

#include "codec/datafile_bank.h"
#include "codec/datafile_test_support.h"
#include "core/alloc.h"
#include "model/model_testing.h"

namespace {

using namespace datafile_test;

class DatafileBank : public model_testing::ModelTest {
protected:
    // The contents of a named file: sample A, sprite B (2 x 1), sprite C (3 x 2).
    DatafileContents named() {
        const Bytes body = v22_body(3, {object("SAMP", {1, 2}, "A"), object("BMP ", bmp_data(2, 1), "B"),
                                        object("BMP ", bmp_data(3, 2, 5), "C")});
        memory_stream::Stream in(body);
        DatafileContents contents;
        test_palette(contents.palette);
        EXPECT_EQ(decode_datafile_stream(in.get(), contents), DatafileError::none);
        return contents;
    }
};

TEST_F(DatafileBank, TheImagesBecomeTheBankAndTheRestIsKept) {
    DatafileContents contents = named();
    SpriteBank entries;
    KeptObjectSet kept;
    ASSERT_TRUE(take_datafile_bank(contents, entries, kept));
    EXPECT_EQ(sprite_bank.count, 0) << "the bank is untouched until it takes the entries";
    bank_replace(entries, true);
    const std::vector<SPRITE_ENTRY*> v = model_testing::entries();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_STREQ(v[0]->name, "B");
    EXPECT_EQ(v[0]->bitmap->w, 2);
    EXPECT_EQ(v[0]->file_serial, 1);
    EXPECT_STREQ(v[1]->name, "C");
    EXPECT_EQ(v[1]->file_serial, 2);
    EXPECT_EQ(sprite_bank.current_sprite, v[0]);
    EXPECT_TRUE(kept.from_file);
    EXPECT_EQ(kept_object_count(kept), 1) << "the sample";
    model_testing::expect_consistent();
}

// A numbered file's empty image may have a name in its header; the editor's
// entry for it has none, as an entry emptied in the editor has none.
TEST_F(DatafileBank, AnEmptyImageBecomesAnEntryWithoutAName) {
    DatafileContents contents;
    contents.layout = DatafileLayout::v21;
    contents.entries.push_back({"BALL", BitmapPtr(create_bitmap(2, 2)), {}});
    contents.entries.push_back({"GONE", nullptr, {}});
    SpriteBank entries;
    KeptObjectSet kept;
    ASSERT_TRUE(take_datafile_bank(contents, entries, kept));
    ASSERT_EQ(entries.count, 2);
    EXPECT_STREQ(entries.first->name, "BALL");
    ASSERT_NE(entries.first->next, nullptr);
    EXPECT_EQ(entries.first->next->bitmap, nullptr);
    EXPECT_EQ(entries.first->next->name, nullptr);
}

TEST_F(DatafileBank, WithoutMemoryNothingReachesTheBank) {
    SPRITE_ENTRY* old = model_testing::append(4, 4, 9, "OLD");
    for (int failing = 1; failing <= 4; ++failing) {
        SCOPED_TRACE("allocation " + std::to_string(failing));
        DatafileContents contents = named();
        SpriteBank entries;
        KeptObjectSet kept;
        fail_allocation(failing);
        const bool taken = take_datafile_bank(contents, entries, kept);
        fail_allocation(0);
        EXPECT_FALSE(taken);
        EXPECT_EQ(sprite_bank.first, old);
        EXPECT_EQ(sprite_bank.count, 1);
    }
}

}  // namespace
