#ifndef PITMAZE_APP_COMMAND_WORDS_H
#define PITMAZE_APP_COMMAND_WORDS_H

#include <string>
#include <vector>

// A command line typed by the user (the emulator's, in Preferences) split
// into the program and its arguments the way a POSIX shell splits words:
// blanks separate them; 'single quotes' keep everything literally; "double
// quotes" keep everything but \" \\ \$ \` and a backslash-newline, which
// lose their backslash; outside quotes a backslash keeps the next
// character. Nothing else of a shell happens: no variables, no ~, no
// patterns, no command substitution, no ; | & < > — those characters are
// plain text in the words, and the program is started without a shell.
// False, with `words` empty, when a quote is left open or the line ends in
// a lone backslash.
bool SplitCommandWords(const std::string& line, std::vector<std::string>& words);

// The words of the emulator's command for `romPath`: every "%f" in a word
// becomes the path; when no word holds one, the path is added as the last
// word. "%%" stands for a single "%".
std::vector<std::string> EmulatorArguments(const std::vector<std::string>& words,
                                           const std::string& romPath);

#endif
