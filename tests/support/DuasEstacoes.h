#pragma once
// Two workstations on one server for the tests of saves at the same time: a
// workstation of its own connection and data module, two of them run at once
// in threads.
//
//   const testkit::Falhas falhas = testkit::emDuasEstacoes(
//       banco, [&](TDados &dados, auto largada) { largada(); ...; },
//       [&](TDados &dados, auto largada) { largada(); ...; });
//   QVERIFY2(falhas.a.isEmpty(), qPrintable(falhas.a));

#include "data/untDados.h"
#include "platform/firebird/Connection.h"

#include <QString>

#include <barrier>
#include <exception>
#include <optional>
#include <thread>

namespace testkit {

// One workstation: its own connection and data module; with `semMensagens`
// it shows no message boxes.
struct Estacao {
    explicit Estacao(const fb::ConnectionParams &banco, bool semMensagens = false)
    {
        if (semMensagens)
            semMensagem.emplace(dados);
        dados.Conexao.attach(banco);
    }
    ~Estacao()
    {
        dados.fecharCadeias();
        dados.Conexao.detach();
    }
    Estacao(const Estacao &) = delete;
    Estacao &operator=(const Estacao &) = delete;

    TDados dados;
    std::optional<SemMensagemGuard> semMensagem;
};

// What failed in workstation A and in B (empty: nothing).
struct Falhas {
    QString a, b;
};

// Workstations A and B at once, each in a thread of its own with its own
// connection and no message boxes. Each gets its data module and `largada`,
// which it calls when ready: both go on from there together.
template <class A, class B>
Falhas emDuasEstacoes(const fb::ConnectionParams &banco, A estacaoA, B estacaoB)
{
    Falhas falhas;
    std::barrier largada(2);
    auto rodar = [&](auto &corpo, QString &falha) {
        try {
            Estacao estacao(banco, true);
            corpo(estacao.dados, [&largada] { largada.arrive_and_wait(); });
        } catch (const std::exception &erro) {
            falha = QString::fromUtf8(erro.what());
        }
    };
    std::thread a([&] { rodar(estacaoA, falhas.a); });
    std::thread b([&] { rodar(estacaoB, falhas.b); });
    a.join();
    b.join();
    return falhas;
}

} // namespace testkit
