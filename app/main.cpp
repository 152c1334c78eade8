#include "app/editor_app.h"

wxIMPLEMENT_APP(EditorApp);
