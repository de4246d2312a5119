/*
 * Loads and stores BMP, TIFF and PCX files through the properties of one axes object, the carrier,
 * and compares the colours with what Pillow wrote or reads. A Python script makes the sample files
 * and lists files that the engine has stored. Both sides put an image into the same form, a text
 * of levels from 0 to 255, with all reds before the greens and blues. Other tests shorten or alter
 * the samples and expect a report for each.
 */
#include <cmath>
#include <sstream>

#include "tests/vexa/engine_fixture.h"

using namespace engine;

namespace {

class ImageFiles : public EngineTest {
protected:
    // The carrier was given no parent, so it is killed by itself, before the base class clears up
    // the rest.
    ~ImageFiles() override { put(carrier, "Kill"); }

    void load(const std::string& file, const char* format = "empty") {
        // Load acts at once, so the format and the name must be set before it. With the default
        // format the contents decide, as files without an extension load too.
        put(carrier, {{"ImageFormat", format}, {"FileName", file.c_str()}, {"Load", 0.0}});
    }

    void store(const miniM& image, const miniM& map, const std::string& file, const char* format = "") {
        // The format is set even when it is empty, as the carrier keeps the one from an earlier
        // load. An empty one leaves the choice to the extension, and a name without an extension
        // gives a BMP file.
        put(carrier, {{"CData", image}, {"Colormap", map}, {"ImageFormat", format}, {"FileName", file.c_str()}});
        put(carrier, "Store");
    }

    // The levels from 0 to 255 of what has been loaded, plane by plane.
    std::string colours() const {
        const Numbers image = numbers(carrier, "CData");
        const Numbers map = numbers(carrier, "ColorMap");
        std::string levels;
        for (int plane = 0; plane < (map.empty() ? 1 : 3); ++plane) {
            for (const double value : image) {
                // With a map, an element is a row number from 1, and the map holds its reds,
                // greens and blues one after the other. For a map of 2 rows, element 2 in plane 1
                // is found at 1 * 6 / 3 + 2 - 1 = 3. Without a map, the elements are the levels
                // themselves and one pass covers all planes.
                const double level = map.empty() ? value : map.at(plane * map.size() / 3 + value - 1);
                levels += (levels.empty() ? "" : " ") + std::to_string(std::lround(255 * level));
            }
        }
        return levels;
    }

    const double carrier = vexa_create("axes", -1);
};

std::string pillow(const std::string& arguments) {
    return command_output("/usr/bin/python3 " SOURCE_DIRECTORY "/tests/vexa/image_files.py " + arguments);
}

std::vector<std::string> samples() {
    // The script prints the names of the files that it writes; they are split at white space.
    std::istringstream names(pillow("write"));
    return {std::istream_iterator<std::string>(names), {}};
}

}  // namespace

TEST_F(ImageFiles, ReadsWhatOthersWrite) {
    for (const std::string& name : samples()) {
        load(name);
        EXPECT_EQ(colours(), read_file(name + ".txt")) << name;
        // These samples must load without a map, and all the others with one.
        EXPECT_EQ(numbers(carrier, "ColorMap").empty(), name.starts_with("RGB") || name == "big_endian.tif") << name;
    }
}

TEST_F(ImageFiles, WritesWhatItAndPillowReadBack) {
    Numbers long_map(300 * 3, 0.2);
    // The map is in column-major order, so this is the red of row 300, a row that an index of one
    // byte cannot reach.
    long_map[299] = 1;
    // The first case has an index of 9 in a map of 2 rows, which takes the last row. In the third,
    // the element 0.2 makes the image grey levels, and its map is not used. The last two are true
    // colour, with levels up to 1 and up to 255.
    const struct {
        miniM image, map;
        const char* colours;
    } cases[] = {
        {array({1, 3}, {2, 1, 9}), array({2, 3}, {1, 0, 0.2, 0, 0, 0.8}), "0 255 0 0 51 0 204 0 204"},
        {array({2, 1}, {1, 1}), miniM(0, 1, 0), "0 0 255 255 0 0"},
        {array({2, 1}, {0.2, 1}), miniM(0, 1, 0), "51 255 51 255 51 255"},
        {array({1, 2}, {300, 1}), array({300, 3}, long_map), "255 51 51 51 51 51"},
        {array({2, 1, 3}, {1, 0, 0.8, 0.2, 0, 1}), miniM(), "255 0 204 51 0 255"},
        {array({1, 2, 3}, {200, 200, 1, 0, 7, 255}), miniM(), "200 200 1 0 7 255"},
    };
    std::string files, listing;
    for (const auto& [extension, format] : {std::pair("", "BMP"), {".TIFF", "TIFF"}, {".pcx", "PCX"}}) {
        for (int number = 0; const auto& [image, map, expected] : cases) {
            const std::string file = std::to_string(++number) + extension;
            store(image, map, file);
            load(file);
            EXPECT_EQ(colours(), expected) << file;
            files += " " + file;
            listing += std::string(format) + " " + expected + "\n";
        }
        load(std::string("1") + extension);
        // The index 9 has come back as 2, the last row of the map.
        EXPECT_EQ(numbers(carrier, "CData"), (Numbers{2, 1, 2})) << format;
    }
    // The script names the format that it finds in each file, so this also shows that the
    // extension chose the right one.
    EXPECT_EQ(pillow("show" + files), listing);
}

TEST_F(ImageFiles, AShortFileGivesOneMessageAndNoImage) {
    testing::internal::CaptureStderr();
    for (const std::string& name : samples()) {
        const std::string bytes = read_file(name);
        for (const std::size_t size : {std::size_t(9), bytes.size() / 2, bytes.size() - 7}) {
            // A whole image is loaded first, so that the empty properties below show that the
            // failed load removed it.
            load(name);
            write_file("short", bytes.substr(0, size));
            load("short");
            EXPECT_EQ(take_errors().size(), 1) << name << " cut to " << size;
            EXPECT_EQ(vexa_get(carrier, "CData")->size() + vexa_get(carrier, "ColorMap")->size(), 0);
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ImageFiles, SizesBeyondTheFileAreRefused) {
    samples();
    // Texts with zero bytes are given their length, as they would otherwise end at the first zero.
    const struct {
        const char* name;
        int offset;
        std::string sizes;
        const char* format;
    } cases[] = {{"RGB.pcx", 8, "\xfe\xff\xfe\xff", "PCX"},
                 {"P.bmp", 18, std::string("\0\x70\0\0\0\x70\0\0", 8), "BMP"},
                 {"runs8.bmp", 18, std::string("\0\x70\0\0\0\x70\0\0", 8), "BMP"},
                 {"runs4.bmp", 22, std::string("\x02\0\0\xfd", 4), "BMP"},
                 {"big_endian.tif", 76, "\x7f\xff", "TIFF"}};
    for (const auto& [name, offset, sizes, format] : cases) {
        // As many bytes are replaced as are put in, so the file keeps its length while its header
        // claims a far larger image.
        write_file("huge", read_file(name).replace(offset, sizes.size(), sizes));
        EXPECT_REPORTS(load("huge"), std::string("huge is not a valid ") + format + " file");
    }
}

TEST_F(ImageFiles, FailuresAreReported) {
    write_file("notes", "just words");
    EXPECT_REPORTS(load("missing.bmp"), "Cannot read missing.bmp: No such file or directory");
    EXPECT_REPORTS(load("notes"), "notes is not a BMP, TIFF or PCX file");
    // A named format is the one tried, and the message speaks of it; without one, the message
    // above lists all three.
    EXPECT_REPORTS(load("notes", "TIF"), "notes is not a valid TIFF file");
    EXPECT_REPORTS(load("notes", "gif"), "Unknown image format \"gif\": use bmp, tif or pcx");
    EXPECT_REPORTS(store(1, {}, "a.jpg"), "Unknown image format \"jpg\": use bmp, tif or pcx");
    EXPECT_REPORTS(store({}, {}, "a.bmp"), "Cannot write a.bmp: the image is empty");
    // On Linux, every write to this device fails as if the disk were full.
    EXPECT_REPORTS(store(1, {}, "/dev/full", "pcx"), "Cannot write /dev/full: No space left on device");
}
