/*
 * Starts the GUI only when the command line's answer is negative.
 */
#include "app/editor_app.h"

wxIMPLEMENT_APP_NO_MAIN(EditorApp);

int main(int argc, char** argv)
{
    const int answered = AnswerCommandLineWithoutWindow(argc, argv);
    if (answered >= 0)
        return answered;
    return wxEntry(argc, argv);
}
