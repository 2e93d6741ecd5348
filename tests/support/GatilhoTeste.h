#pragma once
// A trigger (and the exception it raises) that a test puts into the database
// to make it refuse something: dropped when the object goes, so an assertion
// that fails half-way never leaves the refusal for the next test functions.
//
//   testkit::GatilhoTeste recusa(db(),
//       "CREATE TRIGGER T_TESTE FOR ITEM_PEDIDO BEFORE INSERT AS "
//       "BEGIN IF (NEW.QUANTIDADE = 13) THEN EXCEPTION E_TESTE; END",
//       "CREATE EXCEPTION E_TESTE 'item recusado no teste'");
//   ...
//   recusa.remover();   // where the test goes on without it

#include "platform/firebird/Connection.h"
#include "platform/firebird/Error.h"
#include "support/ShopSql.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace testkit {

class GatilhoTeste {
public:
    // Runs `criarExcecao` (when given) and then `criarGatilho`.
    GatilhoTeste(fb::Connection &db, const QString &criarGatilho, const QString &criarExcecao = {})
        : m_db(db)
    {
        try {
            if (!criarExcecao.isEmpty()) {
                shopsql::run(m_db, criarExcecao);
                m_excecao = nome(criarExcecao);
            }
            shopsql::run(m_db, criarGatilho);
            m_gatilho = nome(criarGatilho);
        } catch (...) {
            remover();
            throw;
        }
    }
    ~GatilhoTeste()
    {
        try {
            remover();
        } catch (const fb::Error &erro) {
            qWarning("the test's trigger was not dropped: %s", qPrintable(erro.message()));
        }
    }
    GatilhoTeste(const GatilhoTeste &) = delete;
    GatilhoTeste &operator=(const GatilhoTeste &) = delete;

    // Drops the trigger and the exception now (once).
    void remover()
    {
        if (!m_gatilho.isEmpty())
            shopsql::run(m_db, QStringLiteral("DROP TRIGGER ") + std::exchange(m_gatilho, QString()));
        if (!m_excecao.isEmpty())
            shopsql::run(m_db, QStringLiteral("DROP EXCEPTION ") + std::exchange(m_excecao, QString()));
    }

private:
    // "CREATE TRIGGER NAME ..." -> "NAME".
    static QString nome(const QString &criar)
    {
        return criar.simplified().section(QLatin1Char(' '), 2, 2);
    }

    fb::Connection &m_db;
    QString m_gatilho;
    QString m_excecao;
};

} // namespace testkit
