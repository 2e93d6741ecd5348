#include "app/ParametroSistemaRules.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/Statement.h"
#include "util/untBiblioteca.h"

#include <optional>
#include <vector>

namespace app {

namespace {

constexpr int kDescricaoItem = 60; // ITEM_VENDA.DESCRICAO_PROD

QString texto(const ds::ClientDataSet &empresa, const char *coluna)
{
    const ds::Field *campo = empresa.findField(QLatin1String(coluna));
    if (!campo)
        return QString();
    // The two picture paths live in binary blobs; their bytes are Latin-1 text.
    if (campo->type() == ds::FieldType::Blob)
        return QString::fromLatin1(campo->asBytes());
    return campo->asString();
}

std::optional<int> inteiro(const ds::ClientDataSet &empresa, const char *coluna, int minimo, int maximo)
{
    bool ok = false;
    const int valor = AllTrim(texto(empresa, coluna)).toInt(&ok);
    if (!ok || valor < minimo || valor > maximo)
        return std::nullopt;
    return valor;
}

void gravar(ds::ClientDataSet &empresa, const char *coluna, const QVariant &valor)
{
    empresa.fieldByName(QLatin1String(coluna)).setValue(valor);
}

void gravarTexto(ds::ClientDataSet &empresa, const char *coluna, const QString &valor)
{
    gravar(empresa, coluna, AllTrim(valor)); // empty text becomes NULL in the field
}

QString simNao(bool ligado)
{
    return ligado ? QStringLiteral("S") : QStringLiteral("N");
}

struct Produto {
    QString codigo;
    QString descricao;
};

class Cancelada {};

} // namespace

QString sqlParametrosEmpresa()
{
    return QStringLiteral(
        "Select MENS_COMPROVANTE, LOCAL_ENT_COMPROVANTE, MENS_VENDA, MENS_ORCAMENTO, VALIDADE_ORCAMENTO, "
        "IMAGEM_VENDA, IMAGEM_OS, USAR_MASCARA_TEL_CLI, VALIDA_TEL_CLI, CLIENTE_INICIO_VENDA, "
        "SENHA_ALTERA_VENDA, MODELO_FORM_VENDA, COPIA_VENDA, INICIO_BARRA, TAMANHO_COD_PRODUTO, "
        "MODELO_FORM_OS from DADOSEMPRESA");
}

ParametrosEmpresa lerParametrosEmpresa(const ds::ClientDataSet &empresa)
{
    ParametrosEmpresa p;
    if (!empresa.isActive() || empresa.isEmpty())
        return p;
    p.MENS_COMPROVANTE = texto(empresa, "MENS_COMPROVANTE");
    p.LOCAL_ENT_COMPROVANTE = texto(empresa, "LOCAL_ENT_COMPROVANTE");
    p.MENS_VENDA = texto(empresa, "MENS_VENDA");
    p.MENS_ORCAMENTO = texto(empresa, "MENS_ORCAMENTO");
    p.VALIDADE_ORCAMENTO = texto(empresa, "VALIDADE_ORCAMENTO");
    p.IMAGEM_VENDA = texto(empresa, "IMAGEM_VENDA");
    p.IMAGEM_OS = texto(empresa, "IMAGEM_OS");
    p.USAR_MASCARA_TEL_CLI = texto(empresa, "USAR_MASCARA_TEL_CLI") == QLatin1String("S");
    p.VALIDA_TEL_CLI = texto(empresa, "VALIDA_TEL_CLI") == QLatin1String("S");
    p.CLIENTE_INICIO_VENDA = texto(empresa, "CLIENTE_INICIO_VENDA") == QLatin1String("S");
    p.SENHA_ALTERA_VENDA = texto(empresa, "SENHA_ALTERA_VENDA") == QLatin1String("S");
    p.MODELO_FORM_VENDA = inteiro(empresa, "MODELO_FORM_VENDA", 0, 1).value_or(0);
    p.MODELO_FORM_OS = inteiro(empresa, "MODELO_FORM_OS", 0, 1).value_or(0);
    p.COPIA_VENDA = inteiro(empresa, "COPIA_VENDA", 0, 99).value_or(0);
    p.INICIO_BARRA = texto(empresa, "INICIO_BARRA");
    p.TAMANHO_COD_PRODUTO = texto(empresa, "TAMANHO_COD_PRODUTO");
    return p;
}

bool copiarParametrosEmpresa(ds::ClientDataSet &empresa, const ParametrosEmpresa &p)
{
    if (!empresa.isActive() || empresa.isEmpty())
        return false;
    empresa.edit();
    gravarTexto(empresa, "MENS_COMPROVANTE", p.MENS_COMPROVANTE);
    gravarTexto(empresa, "LOCAL_ENT_COMPROVANTE", p.LOCAL_ENT_COMPROVANTE);
    gravarTexto(empresa, "MENS_VENDA", p.MENS_VENDA);
    gravarTexto(empresa, "MENS_ORCAMENTO", p.MENS_ORCAMENTO);
    gravarTexto(empresa, "VALIDADE_ORCAMENTO", p.VALIDADE_ORCAMENTO);
    gravarTexto(empresa, "IMAGEM_VENDA", p.IMAGEM_VENDA);
    gravarTexto(empresa, "IMAGEM_OS", p.IMAGEM_OS);
    gravar(empresa, "USAR_MASCARA_TEL_CLI", simNao(p.USAR_MASCARA_TEL_CLI));
    gravar(empresa, "VALIDA_TEL_CLI", simNao(p.VALIDA_TEL_CLI));
    gravar(empresa, "CLIENTE_INICIO_VENDA", simNao(p.CLIENTE_INICIO_VENDA));
    gravar(empresa, "SENHA_ALTERA_VENDA", simNao(p.SENHA_ALTERA_VENDA));
    gravar(empresa, "MODELO_FORM_VENDA", QString::number(p.MODELO_FORM_VENDA));
    gravar(empresa, "MODELO_FORM_OS", QString::number(p.MODELO_FORM_OS));
    gravar(empresa, "COPIA_VENDA", p.COPIA_VENDA);
    gravarTexto(empresa, "INICIO_BARRA", p.INICIO_BARRA);
    gravarTexto(empresa, "TAMANHO_COD_PRODUTO", p.TAMANHO_COD_PRODUTO);
    if (!empresa.post()) {
        empresa.cancel();
        return false;
    }
    return true;
}

QString descricaoItemVenda(const QString &resumida, const QString &descricao)
{
    const QString curta = AllTrim(resumida);
    if (!curta.isEmpty())
        return curta;
    return AllTrim(descricao).left(kDescricaoItem);
}

ResultadoCorrecao CorrigirVendas(fb::Connection &conexao, const ProgressoCorrecao &progresso,
                                 const fb::TransactionOptions &opcoes)
{
    ResultadoCorrecao resultado;
    try {
        fb::runInTransaction(
            conexao,
            [&](fb::Transaction &transacao) {
                resultado = {};
                std::vector<Produto> produtos;
                {
                    fb::Statement leitura(transacao, QStringLiteral(
                        "select ID_PRODUTO, DESCRICAO_RESUMIDA, DESCRICAO_PRODUTO from PRODUTO order by ID_PRODUTO"));
                    fb::ResultSet linhas = leitura.open(transacao);
                    while (linhas.next())
                        produtos.push_back({linhas.value(0).toString(),
                                            descricaoItemVenda(linhas.value(1).toString(), linhas.value(2).toString())});
                }
                resultado.produtos = int(produtos.size());
                // Only items that differ are written: every write of an item
                // also runs its stock trigger.
                fb::Statement correcao(transacao, QStringLiteral(
                    "update ITEM_VENDA set DESCRICAO_PROD = ? "
                    "where ID_PRODUTO = ? and DESCRICAO_PROD is distinct from ?"));
                int feitos = 0;
                for (const Produto &produto : produtos) {
                    if (!produto.descricao.isEmpty()) {
                        correcao.setParam(0, produto.descricao);
                        correcao.setParam(1, produto.codigo);
                        correcao.setParam(2, produto.descricao);
                        resultado.itens += int(correcao.execute(transacao));
                    }
                    ++feitos;
                    if (progresso && !progresso(feitos, resultado.produtos))
                        throw Cancelada{};
                }
            },
            opcoes);
    } catch (const Cancelada &) {
        // The transaction was rolled back as it went out of scope.
        resultado.itens = 0;
        resultado.cancelada = true;
    }
    return resultado;
}

} // namespace app
