// The resources every Windows program carries, read as Windows reads them: the application
// manifest as resource 1 of its kind, and what the system makes of it (the activation
// context it starts the program in: long paths, the run level); the version information
// through the version API that Explorer's Properties, Details use. Wine enforces no path
// limit, so long-path awareness shows here as the setting Windows reads, not as a long path.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Program {
    const char* binary;
    const char* file;
    const char* description;
};

const Program PROGRAMS[] = {
    {KELVORAN_BINARY, "Kelvoran.exe", "Kelvoran - extracts a text file from an Agat disk image"},
    {TIRMAXOL_BINARY, "Tirmaxol.exe", "Tirmaxol - imports a PC text file into an Agat disk image"},
    {AGAT_BINARY, "agat.exe", "agat - lists, reads, writes and checks Agat disk images"},
};

// The manifest Windows starts a program with: resource 1 of type RT_MANIFEST (24).
constexpr WORD STARTUP_MANIFEST = 1;
constexpr WORD MANIFEST_TYPE = 24;

// The program's file loaded as data only, so that its resources can be read.
class ResourceFile {
  public:
    explicit ResourceFile(const char* path)
        : module_(LoadLibraryExA(path, nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~ResourceFile() {
        if (module_) FreeLibrary(module_);
    }
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;

    HMODULE module() const { return module_; }

  private:
    HMODULE module_;
};

// The bytes of resource ID of TYPE, or nothing when there is none.
std::string resourceBytes(HMODULE module, WORD id, WORD type) {
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(type));
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    return bytes ? std::string(bytes, SizeofResource(module, found)) : std::string();
}

// What the first ELEMENT of XML holds (between <ELEMENT ...> and </ELEMENT>), without the
// blanks and line ends around it, or nothing.
std::string elementText(const std::string& xml, const std::string& element) {
    std::size_t open = xml.find("<" + element + ">");
    if (open == std::string::npos) open = xml.find("<" + element + " ");
    const std::size_t start = xml.find('>', open);
    const std::size_t end = xml.find("</" + element + ">");
    if (open == std::string::npos || end == std::string::npos || end < start) return {};
    const std::string inside = xml.substr(start + 1, end - start - 1);
    const std::size_t first = inside.find_first_not_of(" \r\n");
    if (first == std::string::npos) return {};
    return inside.substr(first, inside.find_last_not_of(" \r\n") + 1 - first);
}

// The activation context Windows makes of the program's startup manifest.
class ManifestContext {
  public:
    explicit ManifestContext(const char* path) {
        ACTCTXA request{};
        request.cbSize = sizeof request;
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = path;
        request.lpResourceName = MAKEINTRESOURCEA(STARTUP_MANIFEST);
        context_ = CreateActCtxA(&request);
    }
    ~ManifestContext() {
        if (context_ != INVALID_HANDLE_VALUE) ReleaseActCtx(context_);
    }
    ManifestContext(const ManifestContext&) = delete;
    ManifestContext& operator=(const ManifestContext&) = delete;

    bool made() const { return context_ != INVALID_HANDLE_VALUE; }

    // A setting of the windowsSettings of NAMESPACE, as the system reads it, or nothing.
    std::wstring setting(const wchar_t* name_space, const wchar_t* name) const {
        wchar_t value[64] = {};
        SIZE_T written = 0;
        if (!QueryActCtxSettingsW(0, context_, name_space, name, value, 64, &written)) return {};
        return value;
    }

    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION runLevel() const {
        ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
        level.RunLevel = ACTCTX_RUN_LEVEL_UNSPECIFIED;
        QueryActCtxW(0, context_, nullptr, RunlevelInformationInActivationContext, &level,
                     sizeof level, nullptr);
        return level;
    }

  private:
    HANDLE context_ = INVALID_HANDLE_VALUE;
};

// The version information of a file, as GetFileVersionInfo gives it.
class VersionInfo {
  public:
    explicit VersionInfo(const char* path) {
        DWORD ignored = 0;
        data_.resize(GetFileVersionInfoSizeA(path, &ignored));
        if (data_.empty() || !GetFileVersionInfoA(path, 0, DWORD(data_.size()), data_.data()))
            data_.clear();
    }

    bool found() const { return !data_.empty(); }

    const VS_FIXEDFILEINFO* fixed() const {
        return static_cast<const VS_FIXEDFILEINFO*>(value("\\"));
    }

    // The language and code page of the one string table, as Explorer looks it up.
    std::pair<WORD, WORD> translation() const {
        const WORD* pair = static_cast<const WORD*>(value("\\VarFileInfo\\Translation"));
        return pair ? std::pair{pair[0], pair[1]} : std::pair<WORD, WORD>{0, 0};
    }

    std::string text(const std::string& name) const {
        const char* found =
            static_cast<const char*>(value(("\\StringFileInfo\\040904B0\\" + name).c_str()));
        return found ? found : "(none)";
    }

  private:
    const void* value(const char* path) const {
        void* found = nullptr;
        UINT length = 0;
        auto* data = const_cast<char*>(data_.data());
        return VerQueryValueA(data, path, &found, &length) && length ? found : nullptr;
    }

    std::vector<char> data_;
};

void PrintTo(const Program& program, std::ostream* out) {
    *out << program.file;
}

class ProgramResources : public testing::TestWithParam<Program> {};

TEST_P(ProgramResources, TheStartupManifestAsksForLongPathsTheInvokersRightsAndWindows10) {
    const ResourceFile file(GetParam().binary);
    ASSERT_NE(file.module(), nullptr) << GetParam().binary << ": error " << GetLastError();
    const std::string manifest = resourceBytes(file.module(), STARTUP_MANIFEST, MANIFEST_TYPE);
    ASSERT_FALSE(manifest.empty()) << "no manifest resource 1";

    EXPECT_EQ(elementText(manifest, "windowsSettings"),
              "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
              "true</longPathAware>");
    EXPECT_NE(elementText(manifest, "requestedPrivileges")
                  .find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"),
              std::string::npos);
    // Windows 10 and 11, the newest of the versions it names.
    EXPECT_NE(elementText(manifest, "compatibility")
                  .find("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"),
              std::string::npos);
}

TEST_P(ProgramResources, WindowsReadsTheManifestAsLongPathAwareAndRunAsInvoker) {
    const ManifestContext context(GetParam().binary);
    ASSERT_TRUE(context.made()) << "Windows makes no activation context of the manifest: error "
                                << GetLastError();
    EXPECT_EQ(
        context.setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"longPathAware"),
        L"true");
    const ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = context.runLevel();
    EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_EQ(level.UiAccess, 0u);
}

TEST_P(ProgramResources, TheVersionInformationNamesTheProductVersionAndProgram) {
    const VersionInfo info(GetParam().binary);
    ASSERT_TRUE(info.found()) << "no version information: error " << GetLastError();
    const VS_FIXEDFILEINFO* fixed = info.fixed();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);  // 1.0
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000000u);  // .0.0
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000000u);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));

    EXPECT_EQ(info.translation(), (std::pair<WORD, WORD>{0x0409, 1200}));  // English, UTF-16
    EXPECT_EQ(info.text("ProductName"), "Kelvoran and Tirmaxol");
    EXPECT_EQ(info.text("ProductVersion"), "1.0.0");
    EXPECT_EQ(info.text("FileVersion"), "1.0.0");
    EXPECT_EQ(info.text("FileDescription"), GetParam().description);
    EXPECT_EQ(info.text("OriginalFilename"), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ProgramResources, testing::ValuesIn(PROGRAMS),
                         [](const testing::TestParamInfo<Program>& program) {
                             return std::string(program.param.file, 0,
                                                std::string(program.param.file).find('.'));
                         });

}  // namespace
