// The two pickers: the rows they list, the "Padrão" row of the price
// tables, the typed search as a bound pattern, the preselected row, and
// Enter, which searches once and then chooses.
#include "testsupport/ProdutosTeste.h"
#include "shell/forms/FormsBaseTeste.h"
#include "stock/forms/UfrmTabelaBase.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

namespace {

using formsteste::Digitar;
using formsteste::Tecla;

class Pickers : public produtosteste::BancoProdutos {
 protected:
  static QStringList Linhas(const TfrmTabelaBase& f) {
    QStringList r;
    for (int i = 0; i < f.cds->rowCount(); ++i)
      r << f.cds->item(i, 0)->text() + QLatin1Char(' ') + f.cds->item(i, 1)->text();
    return r;
  }
};

TEST_F(Pickers, TabelasDePrecoComPadraoEBuscaDigitada) {
  TfrmTabelaPreco f;
  f.SetConexao(connection());
  f.SetIdTabelaPreco(99);  // not in the list: the first row stays current
  f.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(Linhas(f), QStringList{"0 Padrão"});  // no active table
  EXPECT_EQ(f.IdAtual(), 0);
  f.hide();

  Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, descricao, status) VALUES "
       "(1, 'VAREJO', 'PRECO DE BALCAO', 'A'), (2, 'ATACADO', 'PREMIO CORPORATIVO', 'A'), "
       "(3, 'ANTIGA', 'PRECO ANTIGO', 'I'), (4, 'OUTRA', 'OUTRA COISA', 'A')");
  f.SetIdTabelaPreco(2);
  f.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(Linhas(f), (QStringList{"0 Padrão", "1 VAREJO", "2 ATACADO", "4 OUTRA"}));
  EXPECT_EQ(f.IdAtual(), 2);

  const int antes = f.Buscas();
  Digitar(f.DBGrid1, QStringLiteral("pre co"));
  EXPECT_EQ(f.edtConsulta->text(), QStringLiteral("pre co"));
  f.DBGrid1->setFocus();
  Tecla(f.DBGrid1, Qt::Key_Return);
  EXPECT_EQ(f.Buscas(), antes + 1);
  // %pre%co%: "PRECO DE BALCAO" and "PREMIO CORPORATIVO" (shown by their names).
  EXPECT_EQ(Linhas(f), (QStringList{"0 Padrão", "1 VAREJO", "2 ATACADO"}));
  f.DBGrid1->setCurrentIndex(f.cds->index(2, 0));
  Tecla(f.DBGrid1, Qt::Key_Return);  // the same text: no search, OK
  EXPECT_EQ(f.Buscas(), antes + 1);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.IdAtual(), 2);
}

TEST_F(Pickers, LocaisAtivosSemLinhaPadraoEOrdemPelaColuna) {
  Exec("INSERT INTO estoque (idEstoque, status, descricao) VALUES (2, 'I', 'FECHADO'), (3, 'A', 'ALMOXARIFADO')");
  TfrmTabelaEstoque f;
  f.SetConexao(connection());
  f.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(Linhas(f), (QStringList{"1 GERAL", "3 ALMOXARIFADO"}));
  f.DBGrid1TitleClick(1);
  EXPECT_EQ(Linhas(f), (QStringList{"3 ALMOXARIFADO", "1 GERAL"}));
  Digitar(f.DBGrid1, QStringLiteral("'"));
  f.Timer1Timer();
  EXPECT_TRUE(Linhas(f).isEmpty());  // a quote is searched as typed
  Tecla(f.DBGrid1, Qt::Key_Escape);
  EXPECT_EQ(f.result(), QDialog::Rejected);
}

}  // namespace
