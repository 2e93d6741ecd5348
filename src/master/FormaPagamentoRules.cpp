#include "master/FormaPagamentoRules.h"

#include "data/GravacaoDocumento.h"
#include "kit/cadastro/CadastroBase.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

#include <limits>

namespace formapagamento {

QString conferirPrazo(bool diasValidos, qel::Money dias, bool jurosValidos)
{
    if (!diasValidos || !jurosValidos)
        return QString::fromUtf8(cadastro::kMsgFalhaGravacao);
    // A term before the sale would fall due before it was made, and the
    // instalment plan refuses it anyway.
    if (dias < qel::Money() || dias > qel::Money::fromWhole(std::numeric_limits<qint32>::max()))
        return QString::fromUtf8(kMsgPrazoIncorreto);
    return {};
}

int diasDe(qel::Money dias)
{
    return static_cast<int>(dias.roundedTo(0).units() / qel::Money::kScale);
}

bool faltamParcelas(bool lancaConta, int parcelas)
{
    return lancaConta && parcelas == 0;
}

QString sqlParcelas()
{
    // ID_PRAZO grows with every insert: the order the list was saved in.
    return QStringLiteral("Select COD_PAGAMENTO, DIAS, JUROS from PRAZO_PAGAMENTO "
                          "where COD_PAGAMENTO = :COD_PAGAMENTO order by ID_PRAZO");
}

QString sqlParcelasVazias()
{
    return QStringLiteral("Select COD_PAGAMENTO, DIAS, JUROS from PRAZO_PAGAMENTO where ID_PRAZO is null");
}

void ligarTratadores(TDados &dados, ds::ClientDataSet &parcelas)
{
    dados.ligarTratadores(parcelas);
    parcelas.setReconcileHandler([&dados](ds::ClientDataSet &d, const ds::ApplyError &erro, ds::UpdateKind tipo) {
        const ds::ReconcileAction acao = dados.ClientePrincipalReconcileError(d, erro, tipo);
        dados.ErroGravacao = false;
        return acao;
    });
}

data::Gravacao gravar(TDados &dados, ds::ClientDataSet &forma, ds::ClientDataSet &parcelas)
{
    data::GravacaoDocumento gravacao(dados, forma);
    gravacao.itens(parcelas, {"COD_PAGAMENTO"}, data::ModoItens::ExcluirEReinserir);
    return gravacao.gravar();
}

void excluirParcelas(fb::Transaction &transacao, const QVariant &codigo)
{
    fb::Statement excluir(transacao, QStringLiteral("delete from PRAZO_PAGAMENTO where COD_PAGAMENTO = ?"));
    excluir.setParam(0, codigo);
    excluir.execute(transacao);
}

} // namespace formapagamento
