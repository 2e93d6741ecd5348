#include "exchange/ExportacaoRegistradoraRules.h"

#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "util/Configuracao.h"
#include "util/untBiblioteca.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace trocadados {

using qel::dbase::DbfReader;
using qel::dbase::DbfWriter;

QString testarComunicacao(const QString &pasta, TabelaRegistradora *tabela)
{
    if (AllTrim(pasta).isEmpty())
        return QString::fromUtf8(kMsgInformeCaminho);
    *tabela = TabelaRegistradora();
    // Stored before it is tried, as the register's folder.
    const QString caminho = QString(pasta).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!Configuracao::gravar(Chave::CaminhoRegistradora, caminho))
        return QString::fromUtf8(kMsgErroConexaoRegistradora);
    const QString arquivo = qel::dbase::findFile(caminho, QLatin1String(kTabelaRegistradora));
    DbfReader leitura;
    if (arquivo.isEmpty() || !leitura.open(arquivo))
        return QString::fromUtf8(kMsgErroConexaoRegistradora);
    tabela->arquivo = arquivo;
    tabela->campos = leitura.fields();
    tabela->idioma = leitura.languageDriver();
    const QString base = QFileInfo(arquivo).completeBaseName();
    for (const char *extensao : {"MDX", "NDX", "CDX"}) {
        const QString indice =
            qel::dbase::findFile(QFileInfo(arquivo).path(), base + QLatin1Char('.') + QLatin1String(extensao));
        if (!indice.isEmpty())
            tabela->indices << QFileInfo(indice).fileName();
    }
    return QString();
}

namespace {

struct Produto {
    QString codigo, descricao, resumida, unidade, departamento;
    double preco = 0, icms = 0;
};

QList<Produto> produtosAtivos(fb::Connection &conexao)
{
    QList<Produto> produtos;
    fb::TransactionOptions leitura;
    leitura.readOnly = true;
    fb::Transaction transacao(conexao, leitura);
    fb::Statement consulta(transacao,
                           QStringLiteral("SELECT P.ID_PRODUTO, P.DESCRICAO_PRODUTO, P.PRECO_VENDA, "
                                          "P.DESCRICAO_RESUMIDA, P.COD_GRUPO, P.COD_UNIDADE, G.ICMS, G.DEPARTAMENTO "
                                          "FROM PRODUTO P JOIN GRUPO G ON G.COD_GRUPO = P.COD_GRUPO "
                                          "WHERE P.ATIVO = 'S' ORDER BY P.ID_PRODUTO"));
    fb::ResultSet linhas = consulta.open(transacao);
    while (linhas.next()) {
        Produto p;
        p.codigo = linhas.value(0).toString();
        p.descricao = linhas.value(1).toString();
        p.preco = linhas.value(2).toDouble();
        p.resumida = linhas.value(3).toString();
        p.unidade = linhas.value(5).toString();
        p.icms = linhas.value(6).toDouble();
        p.departamento = linhas.value(7).toString();
        produtos.append(p);
    }
    return produtos;
}

// The register's row: each field the table has, by name.
QVariantList linha(const QList<qel::dbase::FieldDef> &campos, const Produto &p, const QString &codigo,
                   const QDate &hoje)
{
    QVariantList valores;
    valores.reserve(campos.size());
    for (const auto &campo : campos) {
        const QString nome = campo.name.toUpper();
        QVariant v;
        if (nome == QLatin1String("CODIGO12"))
            v = codigo;
        else if (nome == QLatin1String("DIG_CON1") || nome == QLatin1String("ETIQN"))
            v = QStringLiteral("1");
        else if (nome == QLatin1String("DESC_MAQ"))
            v = p.resumida.left(18);
        else if (nome == QLatin1String("DESCRICAO"))
            v = p.descricao.left(40);
        else if (nome == QLatin1String("DESC_ET1") || nome == QLatin1String("DESC_ET2"))
            v = QString(15, QLatin1Char(' '));
        else if (nome == QLatin1String("PRECO_U"))
            v = p.preco;
        else if (nome == QLatin1String("ICMS"))
            v = p.icms;
        else if (nome == QLatin1String("DEPTO_C"))
            v = p.departamento;
        else if (nome == QLatin1String("ETIQUETA") || nome == QLatin1String("COMUNICA"))
            v = QStringLiteral("S");
        else if (nome == QLatin1String("FLAG_1"))
            v = QStringLiteral("  ");
        else if (nome == QLatin1String("BALANCA") || nome == QLatin1String("ETIQ"))
            v = QStringLiteral(" ");
        else if (nome == QLatin1String("VENDA") || nome == QLatin1String("QTDE") || nome == QLatin1String("ESTOQUE")
                 || nome == QLatin1String("EST_MIN") || nome == QLatin1String("MARGEM")
                 || nome == QLatin1String("CUSTO") || nome == QLatin1String("EST_INI")
                 || nome == QLatin1String("COMPRA") || nome == QLatin1String("QTDE_C")
                 || nome == QLatin1String("PRECO_A"))
            v = 0.0;
        else if (nome == QLatin1String("DATA_EN") || nome == QLatin1String("DATA_A"))
            v = hoje;
        else if (nome == QLatin1String("UNIDADE"))
            v = p.unidade;
        else if (nome == QLatin1String("GRUPO"))
            v = QStringLiteral("01");
        valores.append(v);
    }
    return valores;
}

} // namespace

ResultadoExportacao exportarProdutos(fb::Connection &conexao, const TabelaRegistradora &tabela, const QDate &hoje,
                                     const std::function<void(int, int)> &progresso)
{
    ResultadoExportacao resultado;
    if (!tabela.conectada()) {
        resultado.erro = QString::fromUtf8(kMsgNaoConectado);
        return resultado;
    }
    const QList<Produto> produtos = produtosAtivos(conexao);
    int larguraCodigo = 12;
    for (const auto &campo : tabela.campos)
        if (campo.name.compare(QLatin1String("CODIGO12"), Qt::CaseInsensitive) == 0)
            larguraCodigo = campo.type == 'C' ? campo.width : 12;

    // The new table beside the old one; shapelib names it ".dbf".
    const QFileInfo antigo(tabela.arquivo);
    const QString novo = QDir(antigo.path()).filePath(antigo.completeBaseName() + QStringLiteral("_novo.dbf"));
    QFile::remove(novo);
    DbfWriter escrita;
    auto desistir = [&](const QString &erro) {
        escrita.close();
        QFile::remove(novo);
        resultado.erro = erro;
        resultado.enviados = 0;
        return resultado;
    };
    if (!escrita.create(novo, tabela.campos, tabela.idioma))
        return desistir(escrita.error());
    for (int i = 0; i < produtos.size(); ++i) {
        const Produto &p = produtos.at(i);
        const QString codigo = ZerosEsquerda(AllTrim(p.codigo), 12);
        // A cut code would name another product at the register.
        if (codigo.size() > larguraCodigo) {
            resultado.naoEnviados << QStringLiteral("%1: código maior que %2 posições").arg(AllTrim(p.codigo)).arg(larguraCodigo);
            continue;
        }
        if (!escrita.append(linha(tabela.campos, p, codigo, hoje))) {
            if (escrita.failed())
                return desistir(escrita.error());
            resultado.naoEnviados << QStringLiteral("%1: %2").arg(AllTrim(p.codigo), escrita.error());
            continue;
        }
        ++resultado.enviados;
        if (progresso && (i % 64 == 0 || i + 1 == produtos.size()))
            progresso(i + 1, int(produtos.size()));
    }
    if (!escrita.close())
        return desistir(escrita.error());
    // Read back before it replaces the register's table.
    DbfReader conferencia;
    if (!conferencia.open(novo) || conferencia.recordCount() != resultado.enviados)
        return desistir(QStringLiteral("A tabela %1 gravada não pôde ser conferida.")
                            .arg(QDir::toNativeSeparators(novo)));
    conferencia.close();
    QFile::setPermissions(novo, QFile::permissions(tabela.arquivo));
    if (std::rename(QFile::encodeName(novo).constData(), QFile::encodeName(tabela.arquivo).constData()) != 0)
        return desistir(QStringLiteral("Não foi possível substituir o arquivo %1.")
                            .arg(QDir::toNativeSeparators(tabela.arquivo)));
    resultado.ok = true;
    return resultado;
}

QString mensagemNaoEnviados(const ResultadoExportacao &resultado)
{
    if (resultado.naoEnviados.isEmpty())
        return QString();
    return QStringLiteral("Produtos não enviados para a registradora:\n") + resultado.naoEnviados.join(QLatin1Char('\n'));
}

QString avisoIndices(const TabelaRegistradora &tabela)
{
    if (tabela.indices.isEmpty())
        return QString();
    return QStringLiteral("Os índices %1 da registradora não são atualizados por este envio. "
                          "Reindexe a tabela no sistema da registradora depois do envio.")
        .arg(tabela.indices.join(QStringLiteral(", ")));
}

} // namespace trocadados
