// The skin's picture files are kept between windows, and a file replaced meanwhile is read again.
#include "base/SkinFiles.h"
#include "forms/PictureGroup.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(SkinFiles, AReplacedOrRemovedFileIsReadAgain) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("skin-files-" + std::to_string(getpid()) + ".pgrp"))
            .string();
    module::SkinFiles skin;
    write(path, forms::makePictureGroup({"a", "b"}));
    EXPECT_EQ(skin.pictureGroup(path), (std::vector<std::string>{"a", "b"}));

    write(path, forms::makePictureGroup({"a", "b", "cc"}));
    EXPECT_EQ(skin.pictureGroup(path), (std::vector<std::string>{"a", "b", "cc"}));
    EXPECT_EQ(skin.content(path), forms::makePictureGroup({"a", "b", "cc"}));

    std::filesystem::remove(path);
    EXPECT_EQ(skin.content(path), "");
    EXPECT_EQ(skin.pictureGroup(path), std::nullopt);
    EXPECT_EQ(skin.pictureGroup(""), std::nullopt);
}

} // namespace
