// The consumption request on A4 and on the receipt printer, and the issues
// per sector: the request read by its id, its items with the refused flag
// and the counts, the empty item line of a request without items; the
// receipt's lines; only authorised requests and issued items per sector,
// two requests of a sector for one product summed, the sector total
// restarting and the grand total.
#include "reports/forms/UrptAlmoxarifado.h"
#include "reports/forms/UrptSolicitacaoUSOCONSUMO.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "devices/EstacaoTeste.h"
#include "devices/ImpressoraGravadoraTeste.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "testsupport/BancoProgramaTeste.h"
#include "testsupport/DialogHook.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Sectors MANUTENCAO (1: operator 5) and ESCRITORIO (2: operator 6);
// operator 7 has none.  March 2025: requests 1 and 2 of operator 5
// authorised (PARAFUSO 4 + 6, the LUVA of request 1 refused), 3 waiting,
// 4 of operator 6 authorised (LUVA 1), 5 of operator 7 authorised; 6 being
// made without items; 7 authorised in April.
class BancoSolicitacoes : public testsupport::BancoProgramaTest {
 protected:
  // Rebuilds the whole scenario before each test, so no test depends on rows another one left.
  void SetUp() override {
    BancoProgramaTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function; without this check the
    // statements below would still run on a database that was not prepared.
    if (HasFatalFailure()) return;
    // With the checks off, the tables can be emptied and filled without regard to parent and child
    // order. They are switched on again at the end, because the setting lasts for the session.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"solicitacao_itens", "solicitacao", "setores_por_operador", "setores", "produtos"})
      Exec((QStringLiteral("DELETE FROM ") + QLatin1String(t)).toUtf8().constData());
    Exec("DELETE FROM acesso_operadores WHERE idOperador IN (5, 6, 7)");
    Exec("INSERT INTO setores (idSetor, nome) VALUES (1, 'MANUTENCAO'), (2, 'ESCRITORIO')");
    Exec("INSERT INTO acesso_operadores (idOperador, nomeExibicao, login) VALUES "
         "(5, 'JOAO', 'joao'), (6, 'ANA', 'ana'), (7, 'SEM SETOR', 'sem')");
    // Operator 7 is left out on purpose: request 5 is authorised and inside March, yet must not
    // reach a sector's total.
    Exec("INSERT INTO setores_por_operador (idOperador, idSetor) VALUES (5, 1), (6, 2)");
    Exec("INSERT INTO produtos (idProduto, nome, un, status, valCompra) VALUES "
         "(20, 'PARAFUSO', 'UN', 'A', 2.5), (21, 'LUVA DE PROTECAO NITRILICA TAMANHO G', 'PR', 'A', 12)");
    // Only status '3' counts as authorised. Request 4 lies on 1 March, the first day of the period
    // printed below, and request 7 on 1 April, one day past its end.
    Exec("INSERT INTO solicitacao (idSolicitacao, status, dtEmissao, dtResposta, idSolicitante, nomeSolicitante, "
         "motivoSolicitacao) VALUES "
         "(1, '3', '2025-03-05', '2025-03-05', 5, 'JOAO', 'REPOSICAO'), "
         "(2, '3', '2025-03-30', '2025-03-31', 5, 'JOAO', 'OFICINA'), "
         "(3, '1', '2025-03-10', '2025-03-10', 5, 'JOAO', 'ESPERA'), "
         "(4, '3', '2025-03-01', '2025-03-01', 6, 'ANA', 'LIMPEZA'), "
         "(5, '3', '2025-03-12', '2025-03-12', 7, 'SEM SETOR', 'X'), "
         "(6, '0', '2025-03-20', NULL, 5, 'JOAO', 'MONTANDO'), "
         "(7, '3', '2025-04-01', '2025-04-01', 5, 'JOAO', 'ABRIL')");
    // The rows that must stay out carry large quantities, so that one let in by mistake shows at
    // once: request 3 would turn the expected 10 PARAFUSO into 110, request 7 into 80.
    Exec("INSERT INTO solicitacao_itens (idSolicitacao, idItem, tipo, idProduto, qtde, cancelado) VALUES "
         "(1, 1, 'U', 21, 2, 'S'), (1, 2, 'U', 20, 4, 'N'), (2, 1, 'C', 20, 6, 'N'), (3, 1, 'U', 20, 100, 'N'), "
         "(4, 1, 'U', 21, 1, 'N'), (5, 1, 'U', 20, 50, 'N'), (7, 1, 'U', 20, 70, 'N')");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
  }
  // Collects the messages shown. The tests print its texts when a preview is missing, which tells
  // why the report did not come.
  testsupport::DialogHook dialogos;
  // Collects the previews, one entry per report shown, so an unchanged size proves that a print
  // produced nothing.
  relatoriosforms::GanchoPreview previews;
};

// One form prints three requests in a row, which also proves that nothing of an earlier request
// stays in the bands.
TEST_F(BancoSolicitacoes, OnA4TheRequestItsItemsAndCounts) {
  TrptSolicitacaoUSOCONSUMO f(connection());
  EXPECT_EQ(f.rgTipoImp->Texto(), QStringLiteral("Normal"));
  // Property and slot are reached by name here, so the test fails if sID or BtnPrintClick is no
  // longer visible to Qt's meta-object system. The later prints use the member and the button.
  f.setProperty("sID", QStringLiteral("1"));
  ASSERT_TRUE(QMetaObject::invokeMethod(&f, "BtnPrintClick"));
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  // Sorted, so the test does not depend on the order of the elements in the band. The expected
  // list must be kept in the same order, digits before letters.
  QStringList pedido = previews.vistos[0].detalhes.at(0);
  pedido.sort();
  EXPECT_EQ(pedido, QStringList({"001 - MANUTENCAO", "005 - JOAO", "05/03/2025", "Autorizada", "Dt. Emissão:",
                                 "Movit. Solicitação:", "REPOSICAO", "Setor Solicitante:", "Situação:", "Solicitante:"}));
  const auto itens = f.QuickRep.Linhas(TTipoBanda::btSubDetalhe);
  ASSERT_EQ(itens.size(), 2u);
  // The PARAFUSO comes first although it is item 2 of the request: the lines do not follow idItem.
  EXPECT_EQ(itens[0], QStringList({"00000020 - PARAFUSO", "U", "4,00", "N"}));
  EXPECT_EQ(itens[1], QStringList({"00000021 - LUVA DE PROTECAO NITRILICA TAMANHO G", "U", "2,00", "S"}));
  // The counts are of item lines, not of quantities: two lines asked for (4 and 2 units), one
  // attended and one refused.
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btSumario).at(0),
            QStringList({"Quantidade Itens Solicitados:", "2", "Quantidade Itens Atendidos:", "1",
                         "Quantidade Itens Cancelados:", "1"}));
  for (const char* t : {"Solicitação USO/CONSUMO", "Produto", "Tipo", "Qtde", "Cancelado", "Quantidade Itens Cancelados:"})
    EXPECT_TRUE(previews.Texto().contains(QString::fromUtf8(t))) << t;

  // Without items: the request, one empty item line, the counts 0.
  f.sID = QStringLiteral("6");
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  // Linhas holds the lines of the last print only: one here, after the two of request 1.
  const auto vazio = f.QuickRep.Linhas(TTipoBanda::btSubDetalhe);
  ASSERT_EQ(vazio.size(), 1u);
  EXPECT_EQ(vazio[0], QStringList({"", "", "", ""}));
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btSumario).at(0),
            QStringList({"Quantidade Itens Solicitados:", "0", "Quantidade Itens Atendidos:", "0",
                         "Quantidade Itens Cancelados:", "0"}));
  // A request that is not there.
  f.sID = QStringLiteral("99");
  f.BtnPrint->click();
  EXPECT_EQ(previews.vistos.size(), 2u);
  // The list covers the whole test, so this also proves that the two earlier prints showed no
  // message.
  EXPECT_EQ(dialogos.texts(), QStringList{"Não existe dados para exibir."});
}

// The first two digits go in the brackets, the next four before the hyphen and the rest after it.
// A short number fills the parts from the left and the punctuation stays: 41332 gives 41, 332 and
// nothing.
TEST(TelefoneRecibo, CutsTheNumberIntoItsParts) {
  const struct {
    const char* tel;
    const char* esperado;
  } casos[] = {{"4133221100", "(41)3322-1100"}, {"41332", "(41)332-"}, {"4", "(4)-"}, {"", "()-"}};
  for (const auto& c : casos) EXPECT_EQ(TelefoneRecibo(QLatin1String(c.tel)), QLatin1String(c.esperado)) << c.tel;
}

// Adds the company data that the receipt's heading is made of. Empresa is global, so the fixture
// keeps a copy and puts it back for the tests that follow.
class ReciboSolicitacao : public BancoSolicitacoes {
 protected:
  void SetUp() override {
    BancoSolicitacoes::SetUp();
    empresaAnterior_ = Empresa;
    Empresa.RazaoSocial = QStringLiteral("LOJA TESTE");
    Empresa.Logradouro = QStringLiteral("RUA A");
    Empresa.Numero = QStringLiteral("10");
    Empresa.Bairro = QStringLiteral("CENTRO");
    Empresa.Cidade = QStringLiteral("CURITIBA");
    Empresa.UF = QStringLiteral("PR");
    Empresa.Tel = QStringLiteral("4133221100");
  }
  // GoogleTest calls this after a failed assertion too, so the company is restored in that case as
  // well.
  void TearDown() override {
    Empresa = empresaAnterior_;
    BancoSolicitacoes::TearDown();
  }
  TEmpresa empresaAnterior_;
};

TEST_F(ReciboSolicitacao, TheReceiptLinesOnTheStationsPrinter) {
  // With this setting the form finds a receipt printer; the next test uses 3 for a station that
  // has none. Both helpers must exist before the click, as the print looks for the station and the
  // printer then.
  devtest::EstacaoTeste estacao("[MiniImpressora]\nfabricante=4\n");
  devtest::GravadorImpressoes gravador;
  TrptSolicitacaoUSOCONSUMO f(connection());
  f.sID = QStringLiteral("1");
  f.rgTipoImp->SetItemIndex(0);
  f.BtnPrint->click();
  // The receipt must not open the A4 preview as well.
  EXPECT_TRUE(previews.vistos.empty());
  EXPECT_TRUE(dialogos.shown().isEmpty()) << dialogos.texts().join(u'|').toStdString();
  EXPECT_EQ(gravador.impressoes, 1);
  QStringList linhas = gravador.linhas;
  // The receipt carries the time of printing, which differs on each run. Every text of this shape
  // becomes a fixed mark, so the comparison covers the format and place of the time and not its
  // value.
  const QRegularExpression momento(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d"));
  for (QString& l : linhas) l.replace(momento, QStringLiteral("<agora>"));
  const QString app = QCoreApplication::applicationName();
  // The refused LUVA is on the receipt like any other item, without a flag. Its long name is not
  // cut: the quantity simply follows after one space, while a short name is padded. Quantities
  // come as four digits, 4 as 0004.
  const QStringList esperado{
      "[LOGO]",
      "[B] LOJA TESTE",
      "[B] RUA A, 10, CENTRO",
      "[B] CURITIBA-PR",
      "[R] (41)3322-1100",
      "[BCED] Solicitação USO/CONSUMO",
      "[B] " + QString(57, u'#'),
      "[R] <agora>",
      "[N]  ",
      "[N] Cód. Solicitação: 00000001",
      "[N] Solicitante: JOAO",
      "[N] Setor: MANUTENCAO",
      "[N] " + QString(48, u'='),
      "[N] Itens:",
      "[N] " + QString(48, u'-'),
      "[N] 00000020 PARAFUSO                     Qtde: 0004",
      "[N] 00000021 LUVA DE PROTECAO NITRILICA TAMANHO G Qtde: 0002",
      "[N] " + QString(48, u'-'),
      "[N] Data da Solicitação: <agora>",
      "[N] " + QString(48, u'='),
      "[N] " + app + " VemtorSistemas",
      "[-] " + QString(57, u'#')};
  EXPECT_EQ(linhas, esperado) << linhas.join(u'\n').toStdString();
}

TEST_F(ReciboSolicitacao, NoReceiptPrinterPrintsNothingAndAFailureSaysSo) {
  {
    // The inner block ends this station and its recorder before the second station is set up.
    devtest::EstacaoTeste estacao("[MiniImpressora]\nfabricante=3\n");
    devtest::GravadorImpressoes gravador;
    TrptSolicitacaoUSOCONSUMO f(connection());
    f.sID = QStringLiteral("1");
    f.rgTipoImp->SetItemIndex(0);
    f.BtnPrint->click();
    EXPECT_EQ(gravador.impressoes, 0);
    EXPECT_TRUE(gravador.linhas.isEmpty());
    EXPECT_TRUE(dialogos.shown().isEmpty());
  }
  devtest::EstacaoTeste estacao("[MiniImpressora]\nfabricante=4\n");
  // The station has a printer by its settings, but the source hands out an empty pointer, so the
  // print gets past the form's first check and fails afterwards.
  const auto anterior = ImpressaoMini::SetOrigemImpressora([]() -> std::unique_ptr<AMiniImpressora> { return {}; });
  TrptSolicitacaoUSOCONSUMO f(connection());
  f.sID = QStringLiteral("1");
  f.rgTipoImp->SetItemIndex(0);
  f.BtnPrint->click();
  // Put back before the assertions: a failing ASSERT leaves the test at once, and the replaced
  // source would then serve the following tests.
  ImpressaoMini::SetOrigemImpressora(anterior);
  ASSERT_EQ(dialogos.shown().size(), 1);
  EXPECT_EQ(dialogos.shown()[0].texto, QStringLiteral("Mini-Impressora Não CONECTADA"));
  EXPECT_EQ(dialogos.shown()[0].titulo, QStringLiteral("Solicitação USO/CONSUMO"));
  // The mask keeps the icon bits of the message box flags and drops the button bits, so only the
  // icon is compared.
  EXPECT_EQ(dialogos.shown()[0].flags & 0xF0u, unsigned(MB::ICONERROR));
}

// Runs three prints on one form: all sectors, one sector and an empty period. The filters stay
// between prints, so each step changes only what it names.
TEST_F(BancoSolicitacoes, IssuesPerSectorSumAuthorisedIssuedItems) {
  TrptAlmoxarifado f(connection());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Saída por Setor"));
  EXPECT_EQ(f.edtSetor->text(), QStringLiteral("Todos"));
  f.dtpInicio->setDate(QDate(2025, 3, 1));
  f.dtpFim->setDate(QDate(2025, 3, 31));
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  const auto& d = previews.vistos[0].detalhes;
  ASSERT_EQ(d.size(), 2u);
  // Request 4 alone: 1 x 12 = 12. The LUVA of request 1 was refused, so it gives MANUTENCAO no
  // line of its own.
  EXPECT_EQ(d[0], QStringList({"01/03/2025", "6 - ANA", "21 - LUVA DE PROTECAO NITRILICA TAMANHO G", "1,00",
                               "12,000", "12"}));
  // Requests 1 and 2 in one line: 4 + 6 = 10, times 2.5 = 25, under the earlier of the two dates.
  EXPECT_EQ(d[1], QStringList({"05/03/2025", "5 - JOAO", "20 - PARAFUSO", "10,00", "2,500", "25"}));
  // The long product name ends before its quantity on the page.
  EXPECT_TRUE(previews.Texto().contains(QRegularExpression(QStringLiteral("TAMANHO G\\s+1,00"))))
      << previews.Texto().toStdString();
  const auto grupos = f.QuickRep.Linhas(TTipoBanda::btCabecalhoGrupo);
  ASSERT_EQ(grupos.size(), 2u);
  // The sectors come by name: ESCRITORIO is first although its id is 2.
  EXPECT_EQ(grupos[0], QStringList{"ESCRITORIO"});
  EXPECT_EQ(grupos[1], QStringList{"MANUTENCAO"});
  const auto rodapes = f.QuickRep.Linhas(TTipoBanda::btRodapeGrupo);
  ASSERT_EQ(rodapes.size(), 2u);
  EXPECT_EQ(rodapes[0], QStringList({"TOTAL:", "R$12,00"}));
  // 25 and not 37: the total starts again with each sector, and only the summary adds them up, 12
  // + 25.
  EXPECT_EQ(rodapes[1], QStringList({"TOTAL:", "R$25,00"}));
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btSumario).at(0), QStringList({"TOTAL GERAL:", "R$37,00"}));
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLabelFiltro"))->Texto,
            QStringLiteral("Periodo de:01/03/2025 a 31/03/2025:"));
  // One sector, chosen in its list.
  QString titulo;
  // Must be prepared before the click, since the list opens and is answered inside it; titulo is
  // filled at that moment.
  relatoriosforms::EscolherNaLista(QStringLiteral("ID"), 1, &titulo);
  f.BitBtn1->click();
  EXPECT_EQ(titulo, QStringLiteral("Lista Auxiliar de Setores"));
  EXPECT_EQ(f.edtSetor->text(), QStringLiteral("MANUTENCAO"));
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  // The period is still March, so only the summed PARAFUSO line is left and the grand total equals
  // the sector's 25.
  ASSERT_EQ(previews.vistos[1].detalhes.size(), 1u);
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btSumario).at(0), QStringList({"TOTAL GERAL:", "R$25,00"}));
  // A period with nothing authorised.
  f.dtpInicio->setDate(QDate(2025, 5, 1));
  f.dtpFim->setDate(QDate(2025, 5, 31));
  f.BtnPrint->click();
  EXPECT_EQ(previews.vistos.size(), 2u);
  EXPECT_EQ(dialogos.texts(), QStringList{"Não existe dados para exibir."});
}

}  // namespace
