// The road of a counter sale as a new cashier walks it, over the real schema,
// the real sale screen and the real till forms, with the fiscal stand-ins of
// the sale screen's tests: F9 opens the till with a supply; sales finished
// non-fiscal, as NFC-e and as CF-e; a withdrawal and an expense; F9 closes
// the till with the cash count and the whole-balance withdrawal; and the
// shift's A4 report is read back from its PDF.

#include "app/UInstalarPrograma.h"
#include "app/VendaBalcaoRoteiroTeste.h"
#include "sale/screen/VendaBalcaoFinalizarTeste.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QMenu>

namespace {

using vendabalcaoteste::FinalizarBalcao;

class RoteiroBalcao : public FinalizarBalcao {
 protected:
  void SetUp() override {
    // The program as a shop runs it; the fixture then lays its stand-ins over it.
    InstalarPrograma();
    FinalizarBalcao::SetUp();
    if (HasFatalFailure()) return;
    Config("INFOGERAL", "CONTROLEDOCAIXA", "True");
    Exec("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento) VALUES "
         "('SUP', 'SUPRIMENTO', 'L', 'C'), ('SAN', 'SANGRIA', 'L', 'D'), ('BTE', 'SOBRA', 'L', 'C'), "
         "('BTS', 'FALTA', 'L', 'D'), ('3.01', 'DESPESAS', 'L', 'D')");
    Config("InfoGeral", "codContasCaixaSuprimento", "SUP");
    Config("InfoGeral", "codContasCaixaSangria", "SAN");
    Config("InfoGeral", "codContasCaixaBatEntrada", "BTE");
    Config("InfoGeral", "codContasCaixaBatSaida", "BTS");
    Config("InfoGeral", "idCaixaSuprimentoSangria", "4");
    roteiroteste::InstalarFormulariosCaixa(true);
  }
  void TearDown() override {
    roteiroteste::InstalarFormulariosCaixa(false);
    FinalizarBalcao::TearDown();
  }
  // The station for the till's own slips (no receipt printer behind them).
  void EstacaoCaixa() {
    tela.reset();
    estacao.reset();
    estacao = std::make_unique<devtest::EstacaoTeste>("[InfoGeral]\nidCaixa=3\n[MiniImpressora]\nfabricante=3\n");
  }
  // F9 shows the administrative menu; the cashier picks the entry.
  void F9(QAction* entrada) {
    formsteste::Tecla(Tela().edtLancamento, Qt::Key_F9);
    ASSERT_TRUE(Tela().pFuncoesADM->isVisible());
    ASSERT_TRUE(Tela().pFuncoesADM->actions().contains(entrada));
    Tela().pFuncoesADM->hide();
    entrada->trigger();
  }
  QString Livro() {
    return Um("SELECT GROUP_CONCAT(CONCAT_WS(' ', idCaixa, tipo, valor, codTipoPg, IFNULL(codContasCaixa, '-')) "
              "ORDER BY idLivroCaixa SEPARATOR ', ') FROM livro_caixa");
  }
};

TEST_F(RoteiroBalcao, FromOpeningTheTillToTheShiftReportOnA4) {
  roteiroteste::Caixa caixa(QStringLiteral("01"), QStringLiteral("100,00"), QStringLiteral("30,00"),
                            QStringLiteral("5,00"), QStringLiteral("3.01"));
  // F9, "Abertura de Caixa", yes to the supply.
  EstacaoCaixa();
  hook.Answer(IDYES);  // "Deseja fazer o suprimento?"
  F9(Tela().AberturadeCaixa1);
  EXPECT_EQ(Tela().lblAviso->text(), "CAIXA ABERTO") << Textos().toStdString();
  EXPECT_EQ(caixa.vistos, QStringList{"Suprimento"});
  EXPECT_EQ(Um("SELECT COUNT(*) FROM entrada_operadores WHERE idCaixa = 3 AND dtHrSaida IS NULL"), "1");

  // Three sales, paid in cash from F6: non-fiscal, NFC-e and CF-e.
  Estacao("");
  Itens(2);
  F6();
  EXPECT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  // The setting is saved as the settings form does, committed.
  Config("NFCE", "ATIVADO", "True");
  ASSERT_TRUE(connection().commit());
  Estacao("");
  Itens(1, "15");
  F6();
  EXPECT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  EXPECT_TRUE(emissor->Chamadas.contains("Enviar"));
  Config("NFCE", "ATIVADO", "False");
  ASSERT_TRUE(connection().commit());
  Estacao("[sat]\nSat_EquipamentoSAT=1\n");
  Itens(1, "25");
  F6();
  EXPECT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  EXPECT_EQ(sat->Enviadas, 1);
  EXPECT_EQ(pagamentos, 3);
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(CONCAT(status, ' ', vTotal) ORDER BY idVenda SEPARATOR ', ') FROM vendas"),
            "F 20.000, F 15.000, F 25.000");
  EXPECT_EQ(Um("SELECT GROUP_CONCAT(tpNota ORDER BY idMovimentacao SEPARATOR ', ') FROM movimentacao"),
            "VB, NFCe, CFe");

  // A withdrawal and an expense from the menu.
  EstacaoCaixa();
  F9(Tela().Sangria1);
  F9(Tela().Despesa1);
  EXPECT_EQ(caixa.vistos, (QStringList{"Suprimento", "Sangria", "Despesa"})) << Textos().toStdString();

  // F9, "Fechamento de Caixa": the count agrees, the whole balance goes out.
  hook.Answer(IDYES);  // "Deseja executar o fechamento do caixa?"
  F9(Tela().FechamentodeCaixa1);
  EXPECT_EQ(caixa.vistos.mid(3), (QStringList{"Batimento", "Sangria do fechamento 125"})) << Textos().toStdString();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM entrada_operadores WHERE idCaixa = 3 AND dtHrSaida IS NOT NULL"), "1");
  connection().rollback();  // all of it was committed
  EXPECT_EQ(Livro(),
            "4 D 100.00 01 SAN, 3 C 100.00 01 SUP, 3 C 20.00 01 1.01, 3 C 15.00 01 1.01, 3 C 25.00 01 1.01, "
            "3 D 30.00 01 SAN, 4 C 30.00 01 SUP, 3 D 5.00 01 3.01, 3 D 125.00 01 SAN, 4 C 125.00 01 SUP");

  // The shift's report on A4.
  const int turno = Um("SELECT MAX(idEntradaOperador) FROM entrada_operadores").toInt();
  const roteiroteste::Relatorio r = roteiroteste::RelatorioFechamento(connection(), turno, QStringLiteral("TRES"));
  EXPECT_EQ(r.titulo, "Fechamento do Caixa") << Textos().toStdString();
  ASSERT_GE(r.paginas, 1);
  EXPECT_EQ(r.texto.count(QRegularExpression(QStringLiteral("Página %1\\s+de %1").arg(r.paginas))), 1) << r.texto.toStdString();
  int maior = 0;
  for (const QString& l : r.linhas) maior = std::max(maior, int(l.size()));
  EXPECT_EQ(maior, 70);
  const QString corrido = r.texto.simplified();
  qsizetype pos = 0;
  for (const QString& l : r.linhas) {
    if (l.trimmed().isEmpty()) continue;
    const qsizetype achado = corrido.indexOf(l.simplified(), pos);
    EXPECT_GE(achado, 0) << l.toStdString();
    if (achado >= 0) pos = achado;
  }
  EXPECT_TRUE(r.linhas.join('\n').contains("CAFE")) << r.linhas.join('\n').toStdString();
}

}  // namespace
