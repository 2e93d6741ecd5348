#pragma once
// The program's start-up, from the application object to the main window
// shown maximized: icon theme, wheel filter, splash, data module, the first
// connection attempt beside building the main window, the commands and the
// resident dialogs. One place for the program's entry and for the start-up
// benchmark, so the benchmark times the program's own steps.

#include <functional>
#include <memory>

class TDados;
class TfrmPrincipal;

namespace app {

class Inicio {
public:
    Inicio();
    ~Inicio();
    Inicio(const Inicio &) = delete;
    Inicio &operator=(const Inicio &) = delete;

    // Runs after the commands are registered, just before the window shows.
    std::function<void(TfrmPrincipal &)> antesDeMostrar;

    // False when the program must end (the database could not be reached).
    bool abrir();
    // After the event loop: the main window goes, then the data module's chains.
    void fechar();

private:
    std::unique_ptr<TDados> m_dados;
    std::unique_ptr<TfrmPrincipal> m_principal;
    bool m_fechado = false;
};

} // namespace app
