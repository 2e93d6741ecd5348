#include "exchange/ImportacaoProdutoRules.h"

#include "data/ConnectionSettings.h"
#include "data/untDados.h"
#include "exchange/ArquivoProduto.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/files/WholeFile.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Error.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "util/untBiblioteca.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace trocadados {

namespace {

// The file as the next attempt reads it; false when it could not be written.
bool corrigirDataExterna(const QString &caminho, const QString &bancoEscolhido, const QString &senhaPadrao)
{
    data::IniLines linhas;
    if (!QFileInfo::exists(caminho)) {
        linhas = data::standardDataIni(QString(), senhaPadrao);
        linhas[2].second = bancoEscolhido;
    } else {
        if (bancoEscolhido.isEmpty() || !data::readDataIni(caminho, &linhas))
            return true; // nothing to change: the shop's lines stay
        bool achou = false;
        for (auto &linha : linhas)
            if (linha.first.compare(QLatin1String("Database"), Qt::CaseInsensitive) == 0) {
                linha.second = bancoEscolhido;
                achou = true;
            }
        if (!achou)
            linhas.append({QStringLiteral("Database"), bancoEscolhido});
    }
    return data::writeDataIni(caminho, linhas);
}

} // namespace

bool conectarBancoExterno(fb::Connection &externa, const QString &pasta, const QString &bancoEscolhido,
                          const QString &senhaPadrao, QStringList *memo)
{
    if (externa.isAttached())
        return true;
    const QString caminho = QDir(pasta).filePath(QLatin1String(kArquivoDataExterna));
    for (int tentativa = 1; tentativa <= 3; ++tentativa) {
        data::IniLines linhas;
        if (data::readDataIni(caminho, &linhas)) {
            try {
                externa.attach(data::connectionParams(linhas));
                return true;
            } catch (const fb::Error &) {
                // tried again with the mended file
            }
        }
        corrigirDataExterna(caminho, bancoEscolhido, senhaPadrao);
    }
    if (memo)
        memo->append(QString::fromUtf8(kMsgErroConexaoExterna));
    return false;
}

ResultadoBusca buscarProdutos(fb::Connection &externa, const QString &arquivo)
{
    ResultadoBusca resultado;
    QList<LinhaProduto> produtos;
    {
        fb::TransactionOptions leitura;
        leitura.readOnly = true;
        fb::Transaction transacao(externa, leitura);
        fb::Statement consulta(
            transacao,
            QStringLiteral("SELECT EAN AS ID_PRODUTO, SUBSTRING(DESCRICAO FROM 1 FOR 60) AS DESCRICAO_PRODUTO, "
                           "1 AS COD_GRUPO, UNIDADE AS COD_UNIDADE, coalesce(PRECO_CUSTO,0) as PRECO_CUSTO, "
                           "coalesce(VALOR_TABELA_1,0) AS PRECO_VENDA, 0 AS ESTOQUE_FISICO, 0 AS ESTOQUE_CONTABIL, "
                           "0 AS DESCONTO_MAXIMO, 1 AS CODIGO_FOR, 0 AS PRECO_VENDA1, CURRENT_DATE AS DATA_CADASTRO, "
                           "MARGEM_1 AS MARGEM_LUCRO, 0 AS ESTOQUE_MINIMO from PRODUTO order by ID_PRODUTO"));
        fb::ResultSet linhas = consulta.open(transacao);
        auto dinheiro = [&](int coluna) {
            const QVariant v = linhas.value(coluna);
            return ds::moneyOf(v);
        };
        while (linhas.next()) {
            LinhaProduto p;
            p.codigo = linhas.value(0).toString();
            p.descricao = linhas.value(1).toString();
            p.unidade = linhas.value(3).toString();
            p.precoCusto = dinheiro(4);
            p.precoVenda = dinheiro(5);
            p.dataCadastro = linhas.value(11).toDate().toString(QStringLiteral("dd/MM/yyyy"));
            p.margemLucro = dinheiro(12);
            produtos.append(p);
        }
    }
    if (produtos.isEmpty())
        return resultado;
    resultado.produtos = int(produtos.size());
    QString erro;
    if (!qel::files::writeWhole(arquivo, conteudoArquivo(produtos), &erro,
                                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                    | QFileDevice::ReadOther)) {
        resultado.estado = ResultadoBusca::Falhou;
        resultado.erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                             .arg(QDir::toNativeSeparators(arquivo), erro);
        return resultado;
    }
    resultado.estado = ResultadoBusca::Gravado;
    return resultado;
}

namespace {

struct Inclusao {
    ProdutoLido produto;
};

struct Alteracao {
    QString codigo;
    QString unidade;
    qel::Money precoVenda, precoCusto;
};

QVariant valor(qel::Money m)
{
    return ds::moneyValue(m);
}

} // namespace

ResultadoAtualizacao atualizarCadastro(TDados &dados, const QString &arquivo, const QDate &hoje)
{
    ResultadoAtualizacao resultado;
    QFile arquivoLido(arquivo);
    if (!arquivoLido.exists()) {
        resultado.memo << QString::fromUtf8(kMsgArquivoNaoEncontrado);
        return resultado;
    }
    if (!arquivoLido.open(QIODevice::ReadOnly)) {
        resultado.erroArquivo = QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                    .arg(QDir::toNativeSeparators(arquivo), arquivoLido.errorString());
        return resultado;
    }
    const LeituraArquivo leitura = lerArquivo(arquivoLido.readAll());
    arquivoLido.close();
    if (!leitura.erro.isEmpty()) {
        resultado.erroArquivo = leitura.erro;
        return resultado;
    }

    // The sale price of every product, and of those this run adds: a code
    // twice in the file is added once and then compared like a known one.
    QHash<QString, qel::Money> precos;
    QHash<QString, int> incluidos; // code -> index in inclusoes
    {
        fb::TransactionOptions leituraBanco;
        leituraBanco.readOnly = true;
        fb::Transaction transacao(dados.Conexao, leituraBanco);
        fb::Statement consulta(transacao, QStringLiteral("SELECT ID_PRODUTO, PRECO_VENDA FROM PRODUTO"));
        fb::ResultSet linhas = consulta.open(transacao);
        while (linhas.next()) {
            const QVariant preco = linhas.value(1);
            precos.insert(linhas.value(0).toString(), ds::moneyOf(preco));
        }
    }
    QList<Inclusao> inclusoes;
    QList<Alteracao> alteracoes;
    for (const ProdutoLido &p : leitura.produtos) {
        const auto conhecido = precos.constFind(p.codigo);
        if (conhecido != precos.constEnd()) {
            if (conhecido->roundedTo(2) == p.precoVenda.roundedTo(2))
                continue;
            precos.insert(p.codigo, p.precoVenda);
            if (const auto i = incluidos.constFind(p.codigo); i != incluidos.constEnd()) {
                ProdutoLido &novo = inclusoes[*i].produto;
                novo.precoVenda = p.precoVenda;
                novo.unidade = p.unidade;
                novo.precoCusto = p.precoCusto;
            } else {
                alteracoes.append({p.codigo, p.unidade, p.precoVenda, p.precoCusto});
            }
            resultado.memo << QStringLiteral("Alterado o produto -> ") + p.descricaoBruta;
        } else {
            precos.insert(p.codigo, p.precoVenda);
            incluidos.insert(p.codigo, int(inclusoes.size()));
            inclusoes.append({p});
            resultado.memo << QStringLiteral("Incluido o produto -> ") + p.descricaoBruta;
        }
    }

    try {
        fb::runInTransaction(dados.Conexao, [&](fb::Transaction &transacao) {
            fb::BulkInsert novos(transacao, QStringLiteral("PRODUTO"),
                                 {"ID_PRODUTO", "DESCRICAO_PRODUTO", "COD_GRUPO", "COD_UNIDADE", "CODIGO_FOR", "ATIVO",
                                  "PRECO_CUSTO", "PRECO_VENDA", "ESTOQUE_FISICO", "ESTOQUE_CONTABIL", "DESCONTO_MAXIMO",
                                  "PRECO_VENDA1", "DATA_CADASTRO", "MARGEM_LUCRO", "ESTOQUE_MINIMO"});
            for (const Inclusao &i : std::as_const(inclusoes)) {
                const ProdutoLido &p = i.produto;
                novos.addRow({p.codigo, RemoverAcentos(AllTrim(p.descricaoBruta)), p.grupo, p.unidade.left(3),
                              p.fornecedor, QStringLiteral("S"), valor(p.precoCusto), valor(p.precoVenda),
                              valor(p.estoqueFisico), valor(p.estoqueContabil), valor(p.descontoMaximo),
                              valor(p.precoVenda1), hoje, valor(p.margemLucro), 0.0});
            }
            novos.flush();
            if (alteracoes.isEmpty())
                return;
            fb::Statement altera(transacao, QStringLiteral("UPDATE PRODUTO SET PRECO_VENDA = ?, COD_UNIDADE = ?, "
                                                           "PRECO_CUSTO = ? WHERE ID_PRODUTO = ?"));
            for (const Alteracao &a : std::as_const(alteracoes)) {
                altera.setParam(0, valor(a.precoVenda));
                altera.setParam(1, a.unidade.left(3));
                altera.setParam(2, valor(a.precoCusto));
                altera.setParam(3, a.codigo);
                altera.execute(transacao);
            }
        });
    } catch (const fb::Error &erro) {
        dados.ReportarErroGravacao(ds::ApplyError::fromServer(erro), ds::UpdateKind::Insert);
        resultado.memo << QString::fromLatin1(kMsgErroGravarRegistros);
        return resultado;
    }
    resultado.gravado = true;
    resultado.memo << QString::fromLatin1(kMsgProcessoFinalizado);
    return resultado;
}

} // namespace trocadados
