#pragma once
// TfrmReportProdutoEstoqueXPreco: the products with their book stock valued
// at cost and at sale price.

#include "kit/impressao/FonteRelatorio.h"

class TfrmReportProdutoEstoqueXPreco : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    // Ordem 0 "Código", 1 "Descrição"; Exibir 0 "Todos", 1 "Liberados", 2 "Bloqueados".
    void Imprimir(const QString &Grupo, const QString &NomeGrupo, int Ordem, int Exibir);

    static relatorios::ConsultaRelatorio consulta(const QString &grupo, int ordem, int exibir);
};
