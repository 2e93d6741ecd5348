#include "support/LojaTeste.h"

#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include "data/ConnectionSettings.h"
#include "util/untBiblioteca.h"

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

bool escreverDataIni(const QString &pasta, const fb::ConnectionParams &banco)
{
    data::IniLines linhas = data::standardDataIni(QString(), banco.password);
    for (auto &[chave, valor] : linhas) {
        if (chave == QLatin1String("Database"))
            valor = banco.database;
        else if (chave == QLatin1String("User_Name"))
            valor = banco.user;
    }
    return data::writeDataIni(QDir(pasta).filePath(QLatin1String(data::kDataIniName)), linhas);
}

} // namespace testkit
