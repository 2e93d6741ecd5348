#pragma once
// The counter benchmarks' two runs of one measure: on a fresh embedded shop
// database, then on one of a private loopback server; each attached as the
// program's data module for the measure and closed after it.
//
//   bench::definirPastaLoja("[VENDA]\nvenda_rapida=S\n");
//   return bench::embutidoEServidor(QStringLiteral("bench"), "loopback server",
//                                   [&](const char *onde, TDados &dados) { ... });

#include "data/untDados.h"
#include "support/FirebirdServer.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"
#include "util/untBiblioteca.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace bench {

// The program folder in the process's temporary folder, with this Config.ini.
inline void definirPastaLoja(const QByteArray &config)
{
    const QString pasta = QDir(testenv::processTempDir()).filePath(QStringLiteral("loja"));
    QDir().mkpath(pasta);
    DefinirPastaPrograma(pasta);
    QFile arquivo(QDir(pasta).filePath(QStringLiteral("Config.ini")));
    if (arquivo.open(QIODevice::WriteOnly))
        arquivo.write(config);
    arquivo.close();
}

template <class Medir>
void medirEm(const char *onde, const fb::ConnectionParams &banco, Medir &medir)
{
    TDados dados;
    Dados = &dados;
    dados.Conexao.attach(banco);
    medir(onde, dados);
    dados.fecharCadeias();
    dados.Conexao.detach();
    Dados = nullptr;
}

// main's exit code: 1 when the server does not start.
template <class Medir>
int embutidoEServidor(const QString &banco, const char *servidor, Medir medir)
{
    medirEm("embedded", testdb::freshShopDatabase(banco), medir);
    testdb::FirebirdServer processo;
    if (!processo.start()) {
        std::printf("server: %s\n", qPrintable(processo.errorString()));
        return 1;
    }
    medirEm(servidor, processo.createDatabase(banco, true), medir);
    return 0;
}

} // namespace bench
