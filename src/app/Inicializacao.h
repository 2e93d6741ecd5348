#pragma once
// What the program entry sets up before any window: the application's name,
// the icon theme, and the message box through which the utility library
// reports its own errors ("Data Inválida").

namespace app {

// Called once, right after the application object is created.
void PrepararAplicacao();

} // namespace app
