#pragma once
// The shop a test program works in: a shop folder of its own (the program's
// folder for the process), a fresh embedded shop database with the whole
// schema, and the global data module attached to it. Everything is undone
// when the object goes: chains closed, Dados cleared, connection detached.
//
//   testkit::LojaTeste loja;                 // in initTestCase, as a member
//   shopsql::run(loja.conexao(), "INSERT INTO GRUPO ...");
//   TfrmCadastroGrupo form; ...              // forms use Dados as in the program

#include "data/untDados.h"
#include "platform/firebird/Connection.h"

#include <QString>

#include <memory>

namespace testkit {

class LojaTeste {
public:
    // `banco` names the database file in the process's temporary folder; one
    // name gives one database per process, created on first use.
    explicit LojaTeste(const QString &banco = QStringLiteral("loja"));
    ~LojaTeste();
    LojaTeste(const LojaTeste &) = delete;
    LojaTeste &operator=(const LojaTeste &) = delete;

    TDados &dados() { return *m_dados; }
    fb::Connection &conexao() { return m_dados->Conexao; }
    const fb::ConnectionParams &parametros() const { return m_parametros; }
    // The shop folder (Config.ini, layouts and logs of the test go here).
    const QString &pasta() const { return m_pasta; }
    // A file of the shop folder.
    QString arquivo(const QString &nome) const;

private:
    QString m_pasta;
    fb::ConnectionParams m_parametros;
    std::unique_ptr<TDados> m_dados;
};

// Writes DATA.INI into `pasta` as the program writes it, naming `banco`
// (database, user and password), for tests that let the program connect.
bool escreverDataIni(const QString &pasta, const fb::ConnectionParams &banco);

} // namespace testkit
