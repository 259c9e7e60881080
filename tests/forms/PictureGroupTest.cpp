#include "forms/PictureGroup.h"

#include <gtest/gtest.h>

using namespace forms;

TEST(PictureGroup, RoundTripsAnyBytes) {
    const std::vector<std::string> pictures{"\x89PNG\r\n", "", std::string("a\0b", 3),
                                            std::string(70000, 'x')};
    const std::string group = makePictureGroup(pictures);
    EXPECT_EQ(parsePictureGroup(group), pictures);
    EXPECT_EQ(pictureAt(group, 2), std::string("a\0b", 3));
    EXPECT_EQ(pictureAt(group, 4), "");
    EXPECT_EQ(pictureAt(group, -1), "");
    EXPECT_EQ(parsePictureGroup(makePictureGroup({})), std::vector<std::string>{});
}

TEST(PictureGroup, RefusesMalformedBytes) {
    const std::string good = makePictureGroup({"abc", "de"});
    const std::string cases[] = {
        "",
        "PGR",
        "XGRP" + good.substr(4),
        good.substr(0, 6),                                 // count cut short
        good.substr(0, good.size() - 1),                   // last picture cut short
        std::string("PGRP\x01\0\0\0\xff\xff\xff\xff", 12), // length beyond the end
    };
    for (const auto& bytes : cases) {
        EXPECT_EQ(parsePictureGroup(bytes), std::nullopt) << testing::PrintToString(bytes);
        EXPECT_EQ(pictureAt(bytes, 0), "");
    }
}
