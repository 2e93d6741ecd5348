#pragma once
// TfrmPesquisaRapidaPadrao: the quick search through which forms let the user
// pick one row of a table. The caller describes query and grid in one call,
// shows the dialog modally and reads the code, description and a third value
// of the chosen row:
//
//   qel::runModal<TfrmPesquisaRapidaPadrao>(this, [](TfrmPesquisaRapidaPadrao &f) {
//       f.ConfigurarPesquisa("Grupos", "GRUPO", " ORDER BY DESCRICAO ", "", "COD_GRUPO, DESCRICAO",
//                            "COD_GRUPO, DESCRICAO", "Código,Descrição", 2, 100, 400, 0, 0, 0, 0, 0, 0);
//   }, [&](TfrmPesquisaRapidaPadrao &f, int) { codigo = f.RetornoCodigo; });
//
// Filters by a typed value go in as parameters ("... where CLIENTE = :CLIENTE"
// with {{"CLIENTE", codigo}}); the Where text itself is always program text.

#include "kit/search/SearchFormBase.h"

class QPushButton;

class TfrmPesquisaRapidaPadrao : public search::SearchFormBase {
    Q_OBJECT
public:
    explicit TfrmPesquisaRapidaPadrao(QWidget *parent = nullptr);
    ~TfrmPesquisaRapidaPadrao() override;

    void ConfigurarPesquisa(const QString &Titulo, const QString &Tabela, const QString &OrderBy,
                            const QString &Where, const QString &CamposSelect, const QString &CamposGrade,
                            const QString &Titulos, int NumColunas, int Largura1, int Largura2, int Largura3,
                            int Largura4, int Largura5, int Largura6, int Largura7, int Largura8);
    // The same with the ":NAME" parameters of Where bound to values.
    void ConfigurarPesquisa(const QString &Titulo, const QString &Tabela, const QString &OrderBy,
                            const QString &Where, const QString &CamposSelect, const QString &CamposGrade,
                            const QString &Titulos, int NumColunas, int Largura1, int Largura2, int Largura3,
                            int Largura4, int Largura5, int Largura6, int Largura7, int Largura8,
                            const QVariantHash &Parametros);

    // Owner of a vehicle added with "F5 - Incluir Novo" (vehicle searches).
    QString CodigoCliente;
    // Grid columns 1, 2 and 3 of the chosen row; RetornoCodigo empty: nothing chosen.
    QString RetornoCodigo;
    QString RetornoDescricao;
    QString RetornoComplemento;

    void Selecionar();
    void IncluirNovo();

protected:
    void showEvent(QShowEvent *event) override;
    void linhaEscolhida() override { Selecionar(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *btbtnFechar;
    QPushButton *btbtnSelecionar;
    QPushButton *btbtnIncluir;
};

// "Clientes": the quick search of the active customers (code, name, trade
// name, city, telephone, mobile) with the caller's six column widths; the
// chosen code and name, both empty when none was chosen.
namespace search {
struct ClienteEscolhido {
    QString codigo;
    QString nome;
};
ClienteEscolhido PesquisarClienteAtivo(QWidget *parent, const QList<int> &larguras);
} // namespace search

// The dialog while one is open (the old program's global instance).
extern TfrmPesquisaRapidaPadrao *frmPesquisaRapidaPadrao;
