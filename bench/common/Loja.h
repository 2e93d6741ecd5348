#pragma once
// The shop a form benchmark works in: the program folder in the process's
// own temporary folder and a fresh shop database, attached as the program's
// data module. Lives as long as main.
//
//   bench::Loja loja;
//   preencher(loja.dados.Conexao, ...);
//   bench::RawAttachment bruto(loja.banco);

#include "data/untDados.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"
#include "util/untBiblioteca.h"

#include <QDir>

namespace bench {

struct Loja {
    Loja()
    {
        Dados = &dados;
        banco = testdb::freshShopDatabase();
        dados.Conexao.attach(banco);
    }
    Loja(const Loja &) = delete;
    Loja &operator=(const Loja &) = delete;

    // First: the program folder is set before the data module is made.
    QString pasta = definirPasta();
    TDados dados;
    fb::ConnectionParams banco;

private:
    static QString definirPasta()
    {
        const QString pasta = testenv::processTempDir() + QStringLiteral("/loja");
        QDir().mkpath(pasta);
        DefinirPastaPrograma(pasta);
        return pasta;
    }
};

} // namespace bench
