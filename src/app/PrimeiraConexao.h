#pragma once
// The first, silent connection attempt of start-up. It runs on a thread of
// its own so the main window is built meanwhile, and it attaches a connection
// of its own, so nothing is shared with the rest of the program until the
// attempt has ended and its connection is handed over (entregar).
//
// While it waits, the event loop runs: the splash stays painted, offers
// "Cancelar" after a moment, and the wait ends by itself at `limite` — a
// server port that accepts and never answers cannot hold the program. A
// given-up attempt is left to end on its own (the connect timeout); the
// program goes on to the folder dialogs, or quits.

#include "platform/firebird/Connection.h"

#include <chrono>
#include <functional>
#include <memory>

class TfrmSplash;

namespace app {

class PrimeiraConexao {
public:
    // `tentativa` runs on the thread and attaches the connection it is given;
    // false (or an exception) when it could not.
    using Tentativa = std::function<bool(fb::Connection &conexao)>;

    enum class Resultado { Conectado, Falhou, Cancelado };

    // Starts the attempt at once.
    explicit PrimeiraConexao(Tentativa tentativa);
    // Joins the thread when the attempt has ended; one still waiting on the
    // server is left to end by itself (it touches nothing but its own state).
    ~PrimeiraConexao();
    PrimeiraConexao(const PrimeiraConexao &) = delete;
    PrimeiraConexao &operator=(const PrimeiraConexao &) = delete;

    // How long the splash waits before it offers "Cancelar".
    static constexpr std::chrono::milliseconds kOferecerCancelar{1500};

    // Waits, with the event loop running, until the attempt ends, the user
    // cancels on `splash` (may be null), `limite` passes (Falhou) or the event
    // loop is told to exit (Cancelado).
    Resultado aguardar(TfrmSplash *splash, std::chrono::milliseconds limite);

    // After Conectado: the attempt's attachment moves into `destino`.
    void entregar(fb::Connection &destino);

    // The attempt has not ended yet (given up while the server keeps it).
    bool emAndamento() const;

private:
    struct Estado;
    std::shared_ptr<Estado> m_estado;
};

} // namespace app
