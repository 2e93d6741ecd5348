#include "app/PrimeiraConexao.h"

#include "app/untSplash.h"

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace app {

struct PrimeiraConexao::Estado {
    fb::Connection conexao;
    bool conectado = false;
    std::atomic<bool> terminou{false};
    std::thread thread;
    // While aguardar waits: wakes its event loop the moment the attempt
    // ends (set and cleared by aguardar, called by the thread, both under `aviso`).
    std::mutex aviso;
    std::function<void()> acordar;
};

PrimeiraConexao::PrimeiraConexao(Tentativa tentativa)
    : m_estado(std::make_shared<Estado>())
{
    // The thread holds the state too: given up, it may outlive this object.
    m_estado->thread = std::thread([estado = m_estado, tentativa = std::move(tentativa)] {
        try {
            estado->conectado = tentativa(estado->conexao);
        } catch (...) {
            estado->conectado = false;
        }
        const std::lock_guard<std::mutex> trava(estado->aviso);
        estado->terminou.store(true, std::memory_order_release);
        if (estado->acordar)
            estado->acordar();
    });
}

PrimeiraConexao::~PrimeiraConexao()
{
    if (!m_estado->thread.joinable())
        return;
    if (emAndamento())
        m_estado->thread.detach();
    else
        m_estado->thread.join();
}

bool PrimeiraConexao::emAndamento() const
{
    return !m_estado->terminou.load(std::memory_order_acquire);
}

PrimeiraConexao::Resultado PrimeiraConexao::aguardar(TfrmSplash *splash, std::chrono::milliseconds limite)
{
    if (emAndamento()) {
        QEventLoop espera;
        bool cancelado = false;
        {
            // The thread posts the loop's end as it finishes: no polling.
            const std::lock_guard<std::mutex> trava(m_estado->aviso);
            if (emAndamento())
                m_estado->acordar = [&espera] { QMetaObject::invokeMethod(&espera, &QEventLoop::quit, Qt::QueuedConnection); };
        }
        const auto semAviso = [this] {
            const std::lock_guard<std::mutex> trava(m_estado->aviso);
            m_estado->acordar = nullptr;
        };
        QTimer prazo;
        prazo.setSingleShot(true);
        QObject::connect(&prazo, &QTimer::timeout, &espera, &QEventLoop::quit);
        prazo.start(limite);
        QTimer oferta;
        oferta.setSingleShot(true);
        QMetaObject::Connection cancelar;
        if (splash) {
            QObject::connect(&oferta, &QTimer::timeout, splash, [splash] { splash->mostrarEsperaConexao(true); });
            oferta.start(kOferecerCancelar);
            cancelar = QObject::connect(splash, &TfrmSplash::cancelado, &espera, [&] {
                cancelado = true;
                espera.quit();
            });
        }
        if (emAndamento())
            espera.exec();
        semAviso();
        if (splash) {
            QObject::disconnect(cancelar);
            splash->mostrarEsperaConexao(false);
        }
        if (emAndamento())
            return cancelado || prazo.isActive() ? Resultado::Cancelado : Resultado::Falhou;
    }
    if (m_estado->thread.joinable())
        m_estado->thread.join();
    return m_estado->conectado ? Resultado::Conectado : Resultado::Falhou;
}

void PrimeiraConexao::entregar(fb::Connection &destino)
{
    if (emAndamento() || !m_estado->conectado)
        return;
    destino.swap(m_estado->conexao);
    m_estado->conectado = false;
}

} // namespace app
