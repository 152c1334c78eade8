#ifndef PITMAZE_TESTS_SUPPORT_SCRATCH_DIR_H
#define PITMAZE_TESTS_SUPPORT_SCRATCH_DIR_H

// A fresh temporary folder for one test, removed with everything in it
// when the test ends, and small helpers for whole-file bytes and text.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <wx/string.h>

class ScratchDir
{
public:
    // A new folder of its own (create_directory is false for a name that
    // is taken), only this user's on POSIX systems.
    ScratchDir()
    {
        std::error_code error;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
        std::random_device source;
        constexpr int kTries = 100;
        for (int attempt = 0; !error && attempt < kTries; ++attempt) {
            const std::filesystem::path path
                = temporary / ("pitmaze-test-" + std::to_string(source()));
            if (std::filesystem::create_directory(path, error)) {
                std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
                m_path = path;
                return;
            }
        }
    }

    ~ScratchDir()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }

    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    bool IsOk() const { return !m_path.empty(); }

    // The path of `name` inside the folder.
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    wxString WxFile(const std::string& name) const { return wxString::FromUTF8(File(name)); }

private:
    std::filesystem::path m_path;
};

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The same for the wxString paths that the program's own functions take.
inline void WriteBytes(const wxString& path, const std::vector<uint8_t>& bytes)
{
    WriteBytes(std::string(path.utf8_str()), bytes);
}

inline std::vector<uint8_t> ReadBytes(const wxString& path)
{
    return ReadBytes(std::string(path.utf8_str()));
}

inline void WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

inline std::string ReadText(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

#endif
