#pragma once
// The program's start-up, from the application object to the main window
// shown maximized: application set-up (icon theme, Qt's texts, the library's
// error box), wheel filter, the first connection attempt (started before the
// splash, on its own thread, while the window is built), splash, data module,
// main window, commands, and the resident dialogs once the window is painted.
// One place for the program's entry and for the start-up benchmark, so the
// benchmark times the program's own steps.

#include <chrono>
#include <functional>
#include <memory>

class TDados;
class TfrmPrincipal;

namespace qel { class TerminationSignal; }

namespace app {

class PrimeiraConexao;

class Inicio {
public:
    // `termino` (may be null): a SIGTERM received during start-up ends it.
    explicit Inicio(const qel::TerminationSignal *termino = nullptr);
    ~Inicio();
    Inicio(const Inicio &) = delete;
    Inicio &operator=(const Inicio &) = delete;

    // The splash gives the first attempt up after this even if the attempt
    // itself never ends; the database layer's connect timeout normally ends it first.
    std::chrono::milliseconds limitePrimeiraConexao{std::chrono::seconds(45)};
    // The main window's pause per splash step (0 for tests and benchmarks).
    std::chrono::milliseconds pausaAbertura{50};
    // Runs after the commands are registered, just before the window shows.
    std::function<void(TfrmPrincipal &)> antesDeMostrar;

    // True when the window is shown and the event loop should run; false when
    // the program must end now with codigoSaida().
    bool abrir();
    int codigoSaida() const { return m_codigoSaida; }
    // After the event loop: the main window goes, then the chains and the
    // connection (which rolls back whatever was not saved).
    void fechar();
    // A given-up first attempt still waits on its server inside the client library.
    bool tentativaPendente() const;

private:
    const qel::TerminationSignal *m_termino;
    std::unique_ptr<TDados> m_dados;
    std::unique_ptr<PrimeiraConexao> m_primeira;
    std::unique_ptr<TfrmPrincipal> m_principal;
    int m_codigoSaida = 0;
    bool m_fechado = false;
};

} // namespace app
