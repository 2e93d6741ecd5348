#include "support/Concorrencia.h"

#include "platform/firebird/Transaction.h"

#include <QThread>

#include <atomic>
#include <exception>
#include <thread>

namespace testkit {

bool segundaEsperaPelaPrimeira(fb::Transaction &primeira, const std::function<void()> &segunda, QString *falha)
{
    std::atomic<bool> terminou = false;
    std::thread outra([&] {
        try {
            segunda();
        } catch (const std::exception &erro) {
            if (falha)
                *falha = QString::fromUtf8(erro.what());
        }
        terminou = true;
    });
    QThread::msleep(300);
    const bool esperava = !terminou;
    primeira.commit();
    outra.join();
    return esperava;
}

} // namespace testkit
