#include "finance/Faturas.h"

#include "data/GravacaoDocumento.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "util/untBiblioteca.h"

namespace financeiro {

using qel::Money;

namespace {

QVariant dataOuNulo(const QDate &data)
{
    return data.isValid() ? QVariant(data) : QVariant();
}

QVariant textoOuNulo(const QString &texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

// A guarded write of one bill: the rows it touched.
bool escreverDuplicata(TDados &dados, const QString &sql, const QVariantList &valores)
{
    unsigned tocadas = 0;
    data::GravacaoDocumento gravacao(dados);
    gravacao.depois([&](ds::UnitOfWork &unidade) {
        fb::Statement comando(unidade.transaction(), sql);
        for (int i = 0; i < valores.size(); ++i)
            comando.setParam(i, valores.at(i));
        tocadas = comando.execute(unidade.transaction());
        return true;
    });
    return gravacao.gravar() == data::Gravacao::Gravado && tocadas > 0;
}

} // namespace

Fatura::Fatura(TDados &dados)
    : m_dados(dados)
    , m_cabecalho(std::make_unique<ds::ClientDataSet>(dados.Conexao))
    , m_itens(std::make_unique<ds::ClientDataSet>(dados.Conexao))
{
    dados.ligarTratadores(*m_cabecalho);
    dados.ligarTratadores(*m_itens);
}

Fatura::~Fatura() = default;

void Fatura::fechar()
{
    m_cabecalho->close();
    m_itens->close();
    m_nomeCliente.clear();
    m_carregada = false;
}

bool Fatura::aberta() const
{
    return m_itens->isActive();
}

void Fatura::novo()
{
    fechar();
    m_cabecalho->setSql(QStringLiteral("SELECT * FROM FATURA WHERE NUMERO_FATURA IS NULL"));
    m_cabecalho->open();
    m_itens->setSql(QStringLiteral("SELECT * FROM ITEM_FATURA WHERE NUMERO_FATURA IS NULL"));
    m_itens->open();
}

bool Fatura::carregar(const QString &numero)
{
    fechar();
    m_cabecalho->setSql(QStringLiteral("SELECT * FROM FATURA WHERE NUMERO_FATURA = :NUMERO"));
    m_cabecalho->setParam(QStringLiteral("NUMERO"), numero);
    m_cabecalho->open();
    if (m_cabecalho->isEmpty()) {
        fechar();
        return false;
    }
    m_itens->setSql(QStringLiteral("SELECT * FROM ITEM_FATURA WHERE NUMERO_FATURA = :NUMERO ORDER BY ORDEM_FATURA"));
    m_itens->setParam(QStringLiteral("NUMERO"), numero);
    m_itens->open();
    const QVariant codigo = m_cabecalho->fieldByName(QStringLiteral("CODIGO_CLI")).value();
    if (!codigo.isNull())
        m_nomeCliente = nomeClienteFatura(m_dados, codigo.toInt()).value_or(QString());
    m_carregada = true;
    return true;
}

CabecalhoFatura Fatura::cabecalho() const
{
    CabecalhoFatura c;
    const auto campo = [this](const char *nome) { return m_cabecalho->fieldByName(QLatin1String(nome)).value(); };
    c.numero = campo("NUMERO_FATURA").toString();
    c.emissao = campo("DATA_EMISSAO").toDate();
    c.codigoCliente = campo("CODIGO_CLI").toInt();
    c.notaFiscal = campo("NOTA_FISCAL").toString();
    c.valorNotaFiscal = campo("VALOR_NOTA_FISCAL").toString();
    return c;
}

int Fatura::quantidade() const
{
    return m_itens->isActive() ? m_itens->recordCount() : 0;
}

QStringList Fatura::ordens() const
{
    QStringList ordens;
    if (!m_itens->isActive())
        return ordens;
    const int coluna = m_itens->fieldByName(QStringLiteral("ORDEM_FATURA")).index();
    for (int linha = 0; linha < m_itens->recordCount(); ++linha)
        ordens << m_itens->valueAt(linha, coluna).toString().trimmed();
    return ordens;
}

Money Fatura::total() const
{
    Money soma;
    if (!m_itens->isActive())
        return soma;
    const int coluna = m_itens->fieldByName(QStringLiteral("VALOR_FATURA")).index();
    for (int linha = 0; linha < m_itens->recordCount(); ++linha)
        soma += ds::moneyOf(m_itens->valueAt(linha, coluna));
    return soma;
}

Fatura::Inclusao Fatura::adicionar(const QString &numero, const NovaDuplicata &d)
{
    if (FaturaRules::ordemRepetida(ordens(), d.ordem))
        return Inclusao::OrdemRepetida;
    const std::optional<QString> extenso = FaturaRules::extenso(d.valor, d.valorComDesconto);
    if (!extenso || !Money::checkedSum(total(), d.valor))
        return Inclusao::Recusada;
    ds::ClientDataSet &itens = *m_itens;
    const auto campo = [&itens](const char *nome) -> ds::Field & { return itens.fieldByName(QLatin1String(nome)); };
    itens.append();
    campo("NUMERO_FATURA").setValue(FaturaRules::numero(numero));
    campo("ORDEM_FATURA").setValue(d.ordem);
    campo("VALOR_FATURA").setValue(d.valor);
    campo("DATA_FATURA").setValue(dataOuNulo(d.vencimento));
    campo("PORC_DESCONTO").setValue(d.percentual);
    if (d.valorComDesconto > Money())
        campo("VALOR_COM_DESCONTO").setValue(d.valorComDesconto);
    campo("DATA_COM_DESCONTO").setValue(dataOuNulo(d.dataComDesconto));
    campo("COND_ESPECIAL").setValue(textoOuNulo(d.condEspecial.left(kTamanhoCondEspecial)));
    campo("VALOR_EXTENSO").setValue(*extenso);
    campo("BAIXADO").setValue(QStringLiteral("N"));
    if (!itens.post()) {
        itens.cancel();
        return Inclusao::Recusada;
    }
    return Inclusao::Incluida;
}

void Fatura::remover(int linha)
{
    if (linha < 0 || linha >= quantidade())
        return;
    m_itens->setRecNo(linha + 1);
    m_itens->remove();
}

data::Gravacao Fatura::gravar(const CabecalhoFatura &c)
{
    ds::ClientDataSet &cabecalho = *m_cabecalho;
    if (m_carregada)
        cabecalho.edit();
    else
        cabecalho.append();
    const auto campo = [&cabecalho](const char *nome) -> ds::Field & {
        return cabecalho.fieldByName(QLatin1String(nome));
    };
    if (!m_carregada)
        campo("NUMERO_FATURA").setValue(c.numero);
    campo("DATA_EMISSAO").setValue(dataOuNulo(c.emissao));
    campo("CODIGO_CLI").setValue(c.codigoCliente);
    campo("NOTA_FISCAL").setValue(textoOuNulo(c.notaFiscal));
    campo("VALOR_NOTA_FISCAL").setValue(textoOuNulo(c.valorNotaFiscal));
    data::GravacaoDocumento gravacao(m_dados, cabecalho);
    gravacao.itens(*m_itens, {"NUMERO_FATURA"}, data::ModoItens::LinhaALinha);
    if (m_carregada) {
        // The header may be unchanged and so not written: a loaded invoice
        // deleted meanwhile elsewhere must not get bills of its number.
        const QString numero = campo("NUMERO_FATURA").value().toString();
        gravacao.antes([numero](ds::UnitOfWork &unidade) {
            fb::Statement existe(unidade.transaction(),
                                 QStringLiteral("SELECT 1 FROM FATURA WHERE NUMERO_FATURA = ? WITH LOCK"));
            existe.setParam(0, numero);
            fb::ResultSet linha = existe.open(unidade.transaction());
            if (!linha.next())
                throw data::RecusaGravacao(QString::fromUtf8(data::kMsgAlteradoPorOutro));
            return true;
        });
    }
    const data::Gravacao resultado = gravacao.gravar();
    if (resultado == data::Gravacao::Gravado)
        fechar();
    return resultado;
}

data::Gravacao Fatura::excluir()
{
    if (!m_carregada)
        return data::Gravacao::Corrigir;
    m_itens->cancelUpdates(); // the stored bills are the ones deleted
    data::GravacaoDocumento gravacao(m_dados, *m_cabecalho);
    gravacao.itens(*m_itens, {"NUMERO_FATURA"}, data::ModoItens::LinhaALinha);
    const data::Gravacao resultado = gravacao.excluir();
    if (resultado == data::Gravacao::Gravado)
        fechar();
    return resultado;
}

std::optional<QString> nomeClienteFatura(TDados &dados, int codigo)
{
    std::optional<QString> nome;
    fb::TransactionOptions leitura;
    leitura.readOnly = true;
    fb::runInTransaction(
        dados.Conexao,
        [&](fb::Transaction &transacao) {
            fb::Statement consulta(transacao, QStringLiteral("SELECT NOME_CLI FROM CLIENTE WHERE CODIGO_CLI = ?"));
            consulta.setParam(0, codigo);
            fb::ResultSet linha = consulta.open(transacao);
            if (linha.next())
                nome = linha.value(0).toString();
        },
        leitura);
    return nome;
}

bool baixarDuplicata(TDados &dados, const QString &numero, const QString &ordem, const QDate &pagamento, Money pago)
{
    return escreverDuplicata(dados,
                             QStringLiteral("UPDATE ITEM_FATURA SET BAIXADO = 'S', DATA_PAGAMENTO = ?, VALOR_PAGO = ? "
                                            "WHERE NUMERO_FATURA = ? AND ORDEM_FATURA = ? AND BAIXADO = 'N'"),
                             {pagamento, pago.toDouble(), numero, ordem});
}

bool cancelarBaixaDuplicata(TDados &dados, const QString &numero, const QString &ordem)
{
    return escreverDuplicata(dados,
                             QStringLiteral("UPDATE ITEM_FATURA SET BAIXADO = 'N', DATA_PAGAMENTO = NULL, "
                                            "VALOR_PAGO = NULL WHERE NUMERO_FATURA = ? AND ORDEM_FATURA = ? "
                                            "AND BAIXADO = 'S'"),
                             {numero, ordem});
}

} // namespace financeiro
