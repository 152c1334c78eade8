// The tool in another language: its messages and help follow the
// environment, what it prints on standard output for scripts does not.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/string.h>
#include <wx/translation.h>

#include "tests/support/level_fixtures.h"
#include "tests/tool/tool_fixture.h"

namespace {

class ToolLanguageTest : public ToolTest
{
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        CopyCatalogs();
        // Run sets these in the child only, so both runs of a test can use different languages
        // while the test's own environment stays as it was.
        m_spanish.environment = {"LANGUAGE=es", "LANG=es_ES.UTF-8", "LC_ALL=es_ES.UTF-8"};
        // The empty LANGUAGE replaces a value inherited from whoever runs the tests.
        m_english.environment = {"LANGUAGE=", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    }

    // The Spanish catalog's text for `english`, as the tool would print it;
    // empty without the catalog.
    static std::string Spanish(const char* english)
    {
        // The toolkit's base library, which the catalog's loader needs.
        const wxInitializer initializer;
        if (!initializer.IsOk())
            return std::string();
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(PITMAZE_LOCALE_DIR);
        wxTranslations catalog;
        catalog.SetLanguage("es");
        if (!catalog.AddCatalog("pitmaze"))
            return std::string();
        // A message missing from the catalog gives a null pointer, and the English text is
        // returned instead. The caller detects this by comparing the result with the English text.
        const wxString* found = catalog.GetTranslatedString(english, "pitmaze");
        return found != nullptr ? std::string(found->utf8_str()) : english;
    }

    ToolStart m_spanish;
    ToolStart m_english;
};

TEST_F(ToolLanguageTest, ErrorsAreSpanishUnderASpanishEnvironment)
{
    const std::string format = Spanish("unknown command '%s'");
    ASSERT_FALSE(format.empty()) << "no Spanish catalog";
    ASSERT_NE(format, "unknown command '%s'") << "the Spanish catalog does not translate it";
    // The catalog's text is UTF-8, so it is converted before formatting and back afterwards; the
    // tool's standard error is compared byte for byte.
    const std::string expected(wxString::Format(wxString::FromUTF8(format), "frob").utf8_str());

    const ToolRun spanish = Run({"frob"}, std::string(), m_spanish);
    EXPECT_EQ(spanish.status, 2);
    EXPECT_NE(spanish.err.find("pitmaze-tool: " + expected + "\n"), std::string::npos)
        << spanish.err;
    // The same mistake in English shows that the environment decides the language, not the
    // presence of the catalog beside the tool.
    const ToolRun english = Run({"frob"}, std::string(), m_english);
    EXPECT_NE(english.err.find("pitmaze-tool: unknown command 'frob'\n"), std::string::npos)
        << english.err;
}

TEST_F(ToolLanguageTest, StandardOutputIsTheSameInEveryLanguage)
{
    MakeRom("a.nes", VariedLevels());
    LevelSet other = VariedLevels();
    // Slot 4 of b.nes holds level 11, which gives `diff` something to print.
    other.levels[3] = other.levels[10];
    MakeRom("b.nes", other);
    const std::vector<std::vector<std::string>> commands = {
        {"info", "a.nes", "--preset", "original"},
        {"info", "a.nes", "--preset", "original", "--level", "4"},
        {"check", "a.nes", "--preset", "original"},
        {"dump", "a.nes", "4", "--preset", "original"},
        {"diff", "a.nes", "b.nes", "--preset", "original"},
        {"plan", "a.nes", "--preset", "original", "--level", "4"},
    };
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0]);
        const ToolRun english = Run(command, std::string(), m_english);
        const ToolRun spanish = Run(command, std::string(), m_spanish);
        // Two empty outputs would compare equal, so the English one must hold text first.
        EXPECT_FALSE(english.out.empty());
        EXPECT_EQ(spanish.out, english.out);
        // The statuses are compared with each other and not with 0, because `diff` exits with 1
        // when the ROMs differ.
        EXPECT_EQ(spanish.status, english.status);
    }
}

}  // namespace
