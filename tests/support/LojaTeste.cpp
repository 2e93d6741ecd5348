#include "support/LojaTeste.h"

#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include "common/untBiblioteca.h"

#include <QDir>

namespace testkit {

LojaTeste::LojaTeste(const QString &banco)
    : m_pasta(QDir(testenv::processTempDir()).filePath(QStringLiteral("loja-") + banco))
    , m_parametros(testdb::freshShopDatabase(banco))
{
    QDir().mkpath(m_pasta);
    DefinirPastaPrograma(m_pasta);
    m_dados = std::make_unique<TDados>();
    Dados = m_dados.get();
    m_dados->Conexao.attach(m_parametros);
}

LojaTeste::~LojaTeste()
{
    m_dados->fecharCadeias();
    if (m_dados->Conexao.isAttached())
        m_dados->Conexao.detach();
    m_dados.reset(); // clears Dados
}

QString LojaTeste::arquivo(const QString &nome) const
{
    return QDir(m_pasta).filePath(nome);
}

} // namespace testkit
