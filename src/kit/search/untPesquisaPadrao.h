#pragma once
// TfrmPesquisaPadrao: the list window behind the record commands of the main
// menu. It lists one master table, searches and sorts it in memory like the
// quick search, and opens the table's record-keeping form (through the
// registry of Cadastros.h) to add, change, delete or view the current row;
// afterwards the list is read again and that row is current again.

#include "kit/search/SearchFormBase.h"

class QPushButton;

class TfrmPesquisaPadrao : public search::SearchFormBase {
    Q_OBJECT
public:
    explicit TfrmPesquisaPadrao(QWidget *parent = nullptr);
    ~TfrmPesquisaPadrao() override;

    void ConfigurarPesquisa(const QString &Titulo, const QString &Tabela, const QString &OrderBy,
                            const QString &Where, const QString &CamposSelect, const QString &CamposGrade,
                            const QString &Titulos, int NumColunas, bool Incluir, bool Alterar, bool Excluir,
                            bool Consultar, const QString &Cadastro, int Largura1, int Largura2, int Largura3,
                            int Largura4, int Largura5, int Largura6, int Largura7, int Largura8);

    // Record key of the form the operations open.
    QString Cadastro;
    // Column-1 value of the row last acted on, to find that row again.
    QString UltimoCodigo;

    // "Incluir", "Alterar", "Excluir" or "Consultar" on the current row.
    void ExecutarOperacao(const QString &operacao);
    void VisualizarCompras();

protected:
    void showEvent(QShowEvent *event) override;
    void linhaEscolhida() override;
    void celulaClicada(int coluna) override;

private:
    void reposicionar();

    QPushButton *btbtnFechar;
    QPushButton *btbtnIncluir;
    QPushButton *btbtnAlterar;
    QPushButton *btbtnExcluir;
    QPushButton *btbtnConsultar;
    QPushButton *btbtnVisualizaCompra;
};

// The browser while one is open (the old program's global instance).
extern TfrmPesquisaPadrao *frmPesquisaPadrao;
