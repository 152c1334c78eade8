#include "app/command_words.h"

// The toolkit's splitter (wxCmdLineParser::ConvertStringToArgs with
// wxCMD_LINE_SPLIT_UNIX) is not used: it is not the shell's rule that the
// Preferences promise. It takes a backslash inside single quotes as an
// escape ('C:\Emu\emu.exe' becomes C:Emuemu.exe), drops a backslash
// before any character inside double quotes ("\a" becomes a), keeps a
// backslash-newline instead of joining the lines, does not separate words
// at a newline, and accepts a quote left open or a lone backslash at the
// end without a word of warning.

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// Characters that keep their backslash inside double quotes unless they
// are one of these.
bool EscapableInDoubleQuotes(char c)
{
    return c == '"' || c == '\\' || c == '$' || c == '`' || c == '\n';
}

}  // namespace

bool SplitCommandWords(const std::string& line, std::vector<std::string>& words)
{
    words.clear();
    std::string word;
    bool inWord = false;  // a word has begun (it may be empty: '')
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        const char c = line[i];
        if (IsBlank(c)) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
            ++i;
        } else if (c == '\'') {
            const size_t close = line.find('\'', i + 1);
            if (close == std::string::npos) {
                words.clear();
                return false;
            }
            word.append(line, i + 1, close - i - 1);
            inWord = true;
            i = close + 1;
        } else if (c == '"') {
            inWord = true;
            ++i;
            bool closed = false;
            while (i < n) {
                const char d = line[i];
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (d == '\\' && i + 1 < n && EscapableInDoubleQuotes(line[i + 1])) {
                    if (line[i + 1] != '\n')
                        word += line[i + 1];
                    i += 2;
                    continue;
                }
                word += d;
                ++i;
            }
            if (!closed) {
                words.clear();
                return false;
            }
        } else if (c == '\\') {
            if (i + 1 >= n) {
                words.clear();
                return false;
            }
            if (line[i + 1] != '\n') {  // a backslash-newline joins lines
                word += line[i + 1];
                inWord = true;
            }
            i += 2;
        } else {
            word += c;
            inWord = true;
            ++i;
        }
    }
    if (inWord)
        words.push_back(word);
    return true;
}

std::vector<std::string> EmulatorArguments(const std::vector<std::string>& words,
                                           const std::string& romPath)
{
    std::vector<std::string> arguments;
    bool placed = false;
    for (const std::string& word : words) {
        std::string argument;
        for (size_t i = 0; i < word.size(); ++i) {
            if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == 'f') {
                argument += romPath;
                placed = true;
                ++i;
            } else if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == '%') {
                argument += '%';
                ++i;
            } else {
                argument += word[i];
            }
        }
        arguments.push_back(argument);
    }
    if (!placed)
        arguments.push_back(romPath);
    return arguments;
}
