/*
 * Reads the receivables of a sale or service order, turns them into the rows of the chosen
 * template and previews the result. Preparar does the reading and binding, ImprimirCarne adds the
 * messages and the preview. The report reads m_registros through a pointer, so this object has to
 * outlive it, and another Preparar replaces the rows.
 */
#include "sales/impressao/untImprimirCarne.h"

#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"
#include "kit/impressao/ModelosRelatorio.h"
#include "platform/widgets/Messages.h"
#include "util/Configuracao.h"

#include <QWidget>

using namespace vendas;

TfrmImprimirCarne::TfrmImprimirCarne(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
{
}

TfrmImprimirCarne::~TfrmImprimirCarne() = default;

QString TfrmImprimirCarne::ArquivoModelo()
{
    return CarneRules::arquivo(CarneRules::laser(Configuracao::texto(Chave::RelatoriosCarneLaser)));
}

std::unique_ptr<qel::report::TemplateReport> TfrmImprimirCarne::Preparar(const QString &numero, const QString &origem,
                                                                        QString *mensagem)
{
    const bool laser = CarneRules::laser(Configuracao::texto(Chave::RelatoriosCarneLaser));
    const FonteCarne fonte = CarneRules::ler(Dados->Conexao, numero, origemCarne(origem));
    // The laser layout dereferences the company further down, so a missing one has to stop here;
    // the other layout does not use it.
    if (fonte.parcelas.vazia() || (laser && !fonte.empresa))
        return nullptr;
    auto relatorio = modelos::carregar(CarneRules::arquivo(laser), mensagem);
    if (!laser) {
        m_registros = CarneRules::registrosCarne(fonte.parcelas);
        relatorio->addDataset(QStringLiteral("frxDBDataset1"), &m_registros);
        return relatorio;
    }
    m_registros = CarneRules::registrosLaser(fonte.parcelas, *fonte.empresa);
    relatorio->addDataset(QStringLiteral("frxDBDataset2"), &m_registros);
    // The item lines go in as values: a description such as "CAIXA D'AGUA"
    // prints as it is.
    QVariantHash itens;
    const QVariantHash variaveis = CarneRules::variaveisItens(fonte.itens);
    // Keys are lowered here and again in the lookup, so a template may write the names in either
    // case.
    for (auto it = variaveis.cbegin(); it != variaveis.cend(); ++it)
        itens.insert(it.key().toLower(), it.value());
    // The values are captured by copy because the report is used after this method has returned.
    // An unknown name gives nullopt, not an empty text.
    relatorio->setValueRequest([itens](const QString &nome) -> std::optional<QVariant> {
        const auto it = itens.constFind(nome.toLower());
        if (it == itens.constEnd())
            return std::nullopt;
        return *it;
    });
    return relatorio;
}

void TfrmImprimirCarne::ImprimirCarne(const QString &numero, const QString &origem)
{
    QString mensagem;
    const auto relatorio = Preparar(numero, origem, &mensagem);
    if (!relatorio)
        return;
    // The load message is only a warning; the preview still follows.
    if (!mensagem.isEmpty())
        qel::msg::warning(mensagem, m_parent);
    const auto preparado = relatorio->prepare();
    relatorios::visualizar(preparado->report, preparado->data, m_parent);
}

void TfrmImprimirCarne::EditarRelatorio()
{
    modelos::editar(ArquivoModelo(), m_parent);
}
