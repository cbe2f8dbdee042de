// nerova_frameforge.exe: its resources. (Its start-up without its loader is
// missing_runtime_dialog_test.sh's no-loader case: the message box it shows
// is closed there by a key.)

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/unique_handle.h"
#include "base/windows_text.h"
#include "product_identity.h"

namespace nerova {
namespace {

using ::testing::HasSubstr;

const std::wstring kProgram = to_wide(NEROVA_FRAMEFORGE_EXE);

std::wstring version_string(const std::vector<unsigned char>& info, const wchar_t* name) {
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    // A length of zero has to be caught here, or length - 1 below would wrap round to a huge
    // unsigned count.
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0) {
        return {};
    }
    // For a string value the length includes the closing null, so "4.0.1" is reported as 6
    // characters and 5 are kept. The text is copied because value points into info.
    return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

TEST(WindowsProgramResources, VersionResourceReads401) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(kProgram.c_str(), &ignored);
    ASSERT_GT(size, 0U);
    std::vector<unsigned char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(kProgram.c_str(), 0, size, info.data()));

    void* fixed = nullptr;
    UINT length = 0;
    // The path "\\" names the root block, which holds the fixed numeric version. The pointer leads
    // into info, so info has to outlive numbers.
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &fixed, &length));
    const auto* numbers = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    // MAKELONG takes the low word first, which is why minor comes before major. Version 4.0.1
    // gives 0x00040000 here and 0x00010000 in low, where the fourth number is always 0.
    const auto high = static_cast<DWORD>(MAKELONG(product::kVersionMinor, product::kVersionMajor));
    const auto low = static_cast<DWORD>(MAKELONG(0, product::kVersionPatch));
    EXPECT_EQ(numbers->dwFileVersionMS, high);
    EXPECT_EQ(numbers->dwFileVersionLS, low);
    EXPECT_EQ(numbers->dwProductVersionMS, high);
    EXPECT_EQ(numbers->dwProductVersionLS, low);

    EXPECT_EQ(version_string(info, L"FileVersion"), to_wide(product::kVersion));
    EXPECT_EQ(version_string(info, L"ProductVersion"), to_wide(product::kVersion));
    EXPECT_EQ(version_string(info, L"ProductName"), to_wide(product::kName));
    EXPECT_EQ(version_string(info, L"FileDescription"), to_wide(product::kName));
}

// Each test gets the program's file mapped as data through module_ and reads resources from it.
// The program is not started: its entry point does not run and its imports are not resolved.
class ProgramImage : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryExW(kProgram.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override {
        // TearDown also runs when the assertion in SetUp has failed, and module_ is still null
        // then.
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }
    // Gives a copy of the resource's bytes, or an empty string if it is not found, so callers
    // check the size or content before using offsets. The type comes first here, while
    // FindResourceW wants the name first.
    std::string resource(const wchar_t* type, const wchar_t* name) const {
        HRSRC found = FindResourceW(module_, name, type);
        if (found == nullptr) {
            return {};
        }
        HGLOBAL loaded = LoadResource(module_, found);
        const auto* bytes = static_cast<const char*>(LockResource(loaded));
        return bytes == nullptr ? std::string() : std::string(bytes, SizeofResource(module_, found));
    }
    HMODULE module_ = nullptr;
};

#pragma pack(push, 2)
// One entry of the icon group as stored in the resource: 14 bytes, with id at offset 12. Without
// the two-byte packing the compiler would pad the struct to 16 bytes, and each entry after the
// first would be read from the wrong place.
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bit_count;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST_F(ProgramImage, IconGroup32512HoldsSevenPngSizes) {
    const std::string group = resource(RT_GROUP_ICON, MAKEINTRESOURCEW(32512));
    ASSERT_GE(group.size(), 6U);
    WORD count = 0;
    // The group starts with a six-byte header whose third word, at offset 4, is the number of
    // entries. Seven icons make 6 + 7 * 14 = 104 bytes in all.
    std::memcpy(&count, group.data() + 4, sizeof(count));
    ASSERT_EQ(group.size(), 6U + count * sizeof(GroupIconEntry));

    std::vector<unsigned> sizes;
    for (WORD i = 0; i < count; ++i) {
        GroupIconEntry entry{};
        std::memcpy(&entry, group.data() + 6 + i * sizeof(GroupIconEntry), sizeof(entry));
        // A byte cannot hold 256, so the icon format writes that width as 0.
        const unsigned side = entry.width == 0 ? 256U : entry.width;
        sizes.push_back(side);

        const std::string image = resource(RT_ICON, MAKEINTRESOURCEW(entry.id));
        // The reads below go up to byte 19. A PNG has its width there, after 8 bytes of signature,
        // 4 of chunk length and 4 of chunk type; the height fills bytes 20 to 23.
        ASSERT_GE(image.size(), 24U);
        EXPECT_EQ(image.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << side;
        const auto byte = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(image[at])); };
        // PNG stores numbers with the highest byte first: 256 is 00 00 01 00, and only byte 18
        // adds to it, as 1 << 8.
        const unsigned png_width = byte(16) << 24 | byte(17) << 16 | byte(18) << 8 | byte(19);
        EXPECT_EQ(png_width, side);
    }
    EXPECT_EQ(sizes, (std::vector<unsigned>{16, 24, 32, 48, 64, 128, 256}));
}

TEST_F(ProgramImage, ManifestAsksCommonControls6AndNoElevation) {
    const std::string manifest = resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
    EXPECT_THAT(manifest, HasSubstr("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""));
    EXPECT_THAT(manifest, HasSubstr("level=\"asInvoker\""));
    // Windows 10 and 11 share one identifier; without it they act as for Vista.
    EXPECT_THAT(manifest, HasSubstr("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"));
    EXPECT_THAT(manifest, HasSubstr("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                                    "PerMonitorV2</dpiAwareness>"));
    // An assembly version has four parts, so product version 4.0.1 must stand in the manifest as
    // 4.0.1.0.
    EXPECT_THAT(manifest, HasSubstr("version=\"" + std::string(product::kVersion) + ".0\""));
}

// The names the program imports, read from its file: DLL!function.
std::vector<std::string> imported_functions(const std::wstring& program) {
    std::ifstream file(std::filesystem::path(program), std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Copies a value out of the file with memcpy, since the offset may not be aligned for its
    // type. A read that would pass the end returns the value handed in, which is zero in each call
    // here, and the loops below stop on zero.
    const auto at = [&image](std::size_t offset, auto value) {
        if (offset + sizeof(value) <= image.size()) std::memcpy(&value, image.data() + offset, sizeof(value));
        return value;
    };
    const auto headers = static_cast<std::size_t>(at(offsetof(IMAGE_DOS_HEADER, e_lfanew), LONG{0}));
    const auto nt = at(headers, IMAGE_NT_HEADERS64{});
    // The section table follows the optional header, whose size is taken from the file header.
    const std::size_t sections =
        headers + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) + nt.FileHeader.SizeOfOptionalHeader;
    // A relative address of the loaded image, as an offset in the file.
    const auto offset_of = [&](DWORD rva) -> std::size_t {
        for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
            const auto section = at(sections + i * sizeof(IMAGE_SECTION_HEADER), IMAGE_SECTION_HEADER{});
            if (rva >= section.VirtualAddress && rva < section.VirtualAddress + section.SizeOfRawData) {
                // With a section at address 0x3000 stored at file offset 0x1A00, the address
                // 0x3010 becomes 0x1A10.
                return rva - section.VirtualAddress + section.PointerToRawData;
            }
        }
        // An address in no section maps to the end of the file, where at() gives zeros and
        // text_at() an empty string.
        return image.size();
    };
    const auto text_at = [&image](std::size_t offset) {
        return offset < image.size() ? std::string(image.c_str() + offset) : std::string();
    };
    std::vector<std::string> names;
    const DWORD imports = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (std::size_t entry = offset_of(imports);; entry += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto library = at(entry, IMAGE_IMPORT_DESCRIPTOR{});
        // The import table has no count; a descriptor filled with zeros closes it.
        if (library.Name == 0) break;
        const std::string dll = text_at(offset_of(library.Name));
        // OriginalFirstThunk leads to the list of names. Where a linker left it at zero,
        // FirstThunk holds the same list in the file, before loading.
        const DWORD thunks = library.OriginalFirstThunk != 0 ? library.OriginalFirstThunk : library.FirstThunk;
        for (std::size_t thunk = offset_of(thunks);; thunk += sizeof(ULONGLONG)) {
            const auto value = at(thunk, ULONGLONG{0});
            if (value == 0) break;
            // An import by ordinal carries a number and no name, so there is nothing to list.
            if ((value & IMAGE_ORDINAL_FLAG64) != 0) continue;
            // The entry begins with a two-byte hint, and the name starts after it.
            names.push_back(dll + "!" + text_at(offset_of(static_cast<DWORD>(value)) + sizeof(WORD)));
        }
    }
    return names;
}

// Functions of later Windows 10 releases are looked up, never imported: an
// import an older system lacks stops the program before its first line.
TEST(WindowsProgramImports, NamesNoFunctionOfALaterWindows10) {
    const std::vector<std::string> names = imported_functions(kProgram);
    // This must hold for the checks below to mean anything: an empty list, as from a file that
    // could not be read, would pass them all. Case is ignored because the spelling of a DLL's name
    // may vary.
    EXPECT_THAT(names, ::testing::Contains(::testing::StrCaseEq("USER32.dll!CreateWindowExW")));
    for (const char* later : {"SetProcessDpiAwarenessContext", "GetDpiForWindow", "AdjustWindowRectExForDpi"}) {
        // The "!" in front makes the whole function name count, whichever DLL it is imported from.
        EXPECT_THAT(names, ::testing::Not(::testing::Contains(::testing::EndsWith(std::string("!") + later)))) << later;
    }
}

}  // namespace
}  // namespace nerova
