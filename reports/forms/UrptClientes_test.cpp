// The customer reports: the card with its column-exact listings and their
// totals, cuts and conditions; the lists by classification (order,
// filters, stripes, count) and by route; the mailing's merge, marks, one
// letter per page and its messages.
#include "reports/forms/UrptClientes.h"
#include "reports/forms/UrptFichaCliente.h"
#include "reports/forms/UrptMalaDireta.h"

#include "core/Dialogos.h"
#include "reports/ReguasTeste.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "testsupport/BancoProgramaTeste.h"
#include "testsupport/DialogHook.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace {

// Longer than either account listing allows, so the card has to cut it: to 84 characters among the
// open accounts and to 70 among the settled ones, which need room for a second date.
const QString kHist90 = QStringLiteral("PARCELA ") + QString(82, u'H');  // 90 characters
// Fills the 50-character product column exactly, with no padding left, while CIMENTO needs 43
// blanks after its 7 letters.
const QString kAreia = QStringLiteral("AREIA ") + QString(44, u'X');     // 50 characters

// Customers 123 MARIA (OURO, May 20th, route 1 second), 124 ANTONIO
// (BRONZE, May 3rd, monthly fee, route 1 first), 125 BEATRIZ (no city, no
// classification, inactive, May 10th, route 1 third), 127 ZELIA (OURO,
// June, accountant 126).  MARIA's March 2025: movement 123 on 05/03 with
// CIMENTO 2 x 35,50 (discount 1), an item of a stock-moving CFOP, a
// cancelled item and AREIA without CFOP 3 x 10; an "AJU" note on 06/03; a
// movement on 01/04; accounts 1 open, 2 settled, 3 cancelled, 4 payable and
// 5 due in April.
class BancoClientes : public testsupport::BancoProgramaTest {
 protected:
  // A fatal failure in the base SetUp returns only from that function, so it is checked again here
  // before any SQL runs. The two session settings hold while the tables are emptied and filled,
  // and are put back at the end so that the forms run under the usual ones.
  void SetUp() override {
    BancoProgramaTest::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    Exec("SET @exec_trigger = 1");
    // The tests compare whole listings and counts, so these tables must hold just the rows
    // inserted below. With the foreign key checks off, the order of the deletes does not matter.
    // The table cidades is not emptied, hence the INSERT IGNORE for its row.
    for (const char* t : {"itens", "movimentacao", "contas", "produtos", "pessoas", "classificacao", "rotas",
                          "mala_direta", "cfops"})
      Exec((QStringLiteral("DELETE FROM ") + QLatin1String(t)).toUtf8().constData());
    Exec("INSERT IGNORE INTO cidades (codCidade, uf, cidade) VALUES ('4106902', 'PR', 'CURITIBA')");
    Exec("INSERT INTO classificacao (idClassificacao, descricao) VALUES (1, 'BRONZE'), (2, 'OURO')");
    Exec("INSERT INTO rotas (idRota, nome) VALUES (1, 'CENTRO'), (2, 'NORTE')");
    // Each customer differs in what a filter looks at. 126 is not a customer (tpCliente 'N') and
    // serves only as an entry in the accountant box and as ZELIA's accountant. The birth years run
    // against the order of the days in May, so sorting by full date would give another result than
    // sorting by day.
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, nomeFantasia, tpCliente, tpCredenciada, codCidade, status, tipo, "
         "idClassificacao, idContador, mensalista, dtNascimento, idRota, ordem, logradouro, numero, bairro, "
         "complemento, cpfCnpj, tel, cel, limiteCredito, obs, cep, email) VALUES "
         "(123, 'MARIA DA SILVA', 'MARIA', 'S', 'N', '4106902', 'A', 'F', 2, NULL, 'N', '1980-05-20', 1, 2, "
         "'RUA DAS FLORES', '100', 'CENTRO', NULL, '123.456.789-09', '4133221100', '41988887777', 1500, "
         "'cliente antiga', '80000-000', 'maria@x.com'), "
         "(124, 'ANTONIO PEREIRA', NULL, 'S', 'N', '4106902', 'A', 'J', 1, NULL, 'S', '1990-05-03', 1, 1, "
         "'AV BRASIL', '5', 'BATEL', 'SALA 2 BLOCO B ANDAR 3', NULL, NULL, NULL, 0, NULL, NULL, NULL), "
         "(125, 'BEATRIZ SEM CIDADE', NULL, 'S', 'N', NULL, 'I', 'F', NULL, NULL, 'N', '1975-05-10', 1, 3, "
         "NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL), "
         "(126, 'CONTABIL XYZ', NULL, 'N', 'S', '4106902', 'A', 'J', NULL, NULL, 'N', NULL, NULL, NULL, "
         "NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL), "
         "(127, 'ZELIA', NULL, 'S', 'N', '4106902', 'A', 'F', 2, 126, 'N', '2000-06-01', 2, 1, "
         "NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL, NULL)");
    Exec(("INSERT INTO produtos (idProduto, nome, un, status) VALUES (10, 'CIMENTO', 'SC', 'A'), "
          "(11, '" + kAreia.toStdString() + "', 'M3', 'A'), (12, 'PISO', 'M2', 'A')")
             .c_str());
    Exec("INSERT INTO cfops (codCfop, descricao, estoque) VALUES ('5102', 'VENDA', 0), ('5949', 'OUTRA', 1)");
    Exec("INSERT INTO movimentacao (idMovimentacao, idPessoa, dtMovimentacao, dtEmissao, stMov, modoMov, tpNota) VALUES "
         "(123, 123, '2025-03-05', '2025-03-05', 'E', 'S', 'NFE'), (124, 123, '2025-03-06', '2025-03-06', 'E', 'S', 'AJU'), "
         "(125, 123, '2025-04-01', '2025-04-01', 'E', 'S', 'NFE')");
    // Only items 1 and 4 of movement 123 belong in the March card: 71 + 30 = 101, less the
    // discount of 1, gives 100. The other rows carry amounts that would change this total if one
    // slipped in; the stock-moving item alone would raise it to 110.
    Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, subTotal, valDesconto, cancelado, codCfop) "
         "VALUES (123, 1, 10, 2, 35.5, 71, 1, 'N', '5102'), (123, 2, 12, 1, 9, 9, 0, 'N', '5949'), "
         "(123, 3, 12, 4, 9, 36, 0, 'S', '5102'), (123, 4, 11, 3, 10, 30, 0, 'N', NULL), "
         "(124, 1, 10, 5, 1, 5, 0, 'N', NULL), (125, 1, 10, 1, 1, 1, 0, 'N', NULL)");
    // The amounts 999, 888 and 777 belong to accounts the card must leave out, so a wrong
    // condition shows up in the totals of 150 and 200. Account 2 was settled the day before it
    // fell due, which tells its two date columns apart, and its time of day must not be printed.
    Exec(("INSERT INTO contas (idConta, idCaixa, codTipoPg, idPessoa, tipo, status, valor, valBaixa, dtVencimento, dtBaixa, historico) VALUES "
          "(1, 1, 'DI', 123, 'C', 'A', 150, 0, '2025-03-10', NULL, '" + kHist90.toStdString() + "'), "
          "(2, 1, 'DI', 123, 'C', 'P', 200, 200, '2025-03-15', '2025-03-14 10:00:00', '" + kHist90.toStdString() + "'), "
          "(3, 1, 'DI', 123, 'C', 'C', 999, 0, '2025-03-20', NULL, 'CANCELADA'), "
          "(4, 1, 'DI', 123, 'D', 'A', 888, 0, '2025-03-21', NULL, 'A PAGAR'), "
          "(5, 1, 'DI', 123, 'C', 'A', 777, 0, '2025-04-10', NULL, 'ABRIL')")
             .c_str());
    // The letter names one field in two casings, uses an accented tag, one whose value is NULL for
    // MARIA, and one that matches no field. The doubled backslash leaves \n for the SQL server,
    // which stores a real line break.
    Exec("INSERT INTO mala_direta (idMalaDireta, tipo, descricao, texto) VALUES "
         "(1, 0, 'AVISO', 'Prezado(a) <<razao_social>>,\\n<<RAZAO_SOCIAL>> mora em <<Logradouro>>, <<Número>> - "
         "<<Complemento>>.\\nData: <<Data>> <<Desconhecido>>'), (2, 1, 'CONTRATO', 'x')");
    Exec("SET @exec_trigger = NULL");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
  }
  // Both recorders are fixture members, and the framework builds a new fixture for each test, so
  // counts and indexes start from zero in every test.
  testsupport::DialogHook dialogos;
  relatoriosforms::GanchoPreview previews;
};

QString Brancos(int n) { return QString(n, u' '); }

TEST_F(BancoClientes, TheCardListsPurchasesAndAccountsColumnExact) {
  TrptFichaCliente f(connection());
  // The form itself is not shown in this test, so isVisible() would be false either way;
  // isVisibleTo tells whether the period box would appear along with the form.
  EXPECT_FALSE(f.Periodo->isVisibleTo(&f));
  // Stands in for the customer list: it fills the chosen row and returns true, as if the user had
  // confirmed.
  f.EscolherCliente = [](QVariantMap& l) {
    l[QStringLiteral("ID")] = 123;
    l[QStringLiteral("RazaoSocial")] = QStringLiteral("MARIA DA SILVA");
    return true;
  };
  f.BitBtn1->click();
  f.cbDetalhamento->click();
  EXPECT_TRUE(f.Periodo->isVisibleTo(&f));
  f.dtpInicio->setDate(QDate(2025, 3, 1));
  f.dtpFim->setDate(QDate(2025, 3, 31));
  f.BtnPrint->click();
  // If a dialog came up instead of the preview, its text appears in the failure message.
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  EXPECT_TRUE(relatoriosforms::Deitada(previews.vistos[0].pdf));
  const QStringList compras = f.QuickRep.Elemento(QStringLiteral("qrmCompras"))->Linhas;
  const QString seis = Brancos(6);
  // A purchase line is 128 characters: columns of 10, 10, 50, 9, 9 and 10 with five gaps of 6. The
  // totals are padded to the same end: 106 blanks, "Total:" (6), 7 blanks and "R$ 101,00" (9) also
  // make 128.
  const QStringList esperadoCompras{
      "0000000123" + seis + "05/03/2025" + seis + "CIMENTO" + Brancos(43) + seis + "    2,000" + seis + "   35,500" +
          seis + "     71,00",
      "0000000123" + seis + "05/03/2025" + seis + kAreia.left(50) + seis + "    3,000" + seis + "   10,000" + seis +
          "     30,00",
      Brancos(100) + QString(24, u'_'),
      Brancos(106) + "Total:" + Brancos(7) + "R$ 101,00",
      Brancos(103) + "Desconto:" + Brancos(9) + "R$ 1,00",
      Brancos(100) + "Total Geral:" + Brancos(7) + "R$ 100,00"};
  EXPECT_EQ(compras, esperadoCompras) << compras.join(u'\n').toStdString();
  // The totals end where the subtotals do, the labels where the prices do.
  EXPECT_EQ(compras[3].size(), compras[0].size());
  // Both sides come to 111: the colon follows 103 blanks and the 8 letters of "Desconto", and the
  // price, which starts at 106, has its last digit 5 further on.
  EXPECT_EQ(compras[4].indexOf(QStringLiteral(":")), compras[0].indexOf(QStringLiteral("35,500")) + 5);
  const QString cinco = Brancos(5);
  // Here the line has 127 characters, 10 + 84 + 10 + 8 with three gaps of 5, and the total line
  // matches it: 108 + 6 + 4 + 9. The settled accounts below come to 128 in the same way, with a
  // history of 70 and two dates.
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("qrmReceber"))->Linhas,
            QStringList({"0000000001" + cinco + kHist90.left(84) + cinco + "10/03/2025" + cinco + " 150,000",
                         Brancos(104) + QString(22, u'_'), Brancos(108) + "Valor:" + Brancos(4) + "R$ 150,00"}));
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("qrmRecebidas"))->Linhas,
            QStringList({"0000000002" + cinco + kHist90.left(70) + cinco + "15/03/2025" + cinco + "14/03/2025" + cinco +
                             " 200,000",
                         Brancos(105) + QString(22, u'_'), Brancos(109) + "Valor:" + Brancos(4) + "R$ 200,00"}));
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRFiltro"))->Texto, QStringLiteral("Periodo de:01/03/2025 a 31/03/2025:"));
  const QStringList bloco = previews.vistos[0].detalhes.at(0);
  // 01/04/2025 is the date of movement 125, which lies outside the chosen period: the customer
  // block is not limited to March, although the listings are.
  for (const char* t : {"MARIA DA SILVA", "CURITIBA - PR", "01/04/2025", "1.500,00", "cliente antiga", "123.456.789-09"})
    EXPECT_TRUE(bloco.contains(QString::fromUtf8(t))) << t << " in " << bloco.join(u'|').toStdString();
  // The listings are padded with runs of blanks; simplified() reduces each run to one, so the
  // phrases can be searched without counting them.
  const QString texto = previews.Texto();
  for (const char* t : {"COMPRAS", "CONTAS A RECEBER", "CONTAS RECEBIDAS", "Dt. Baixa", "Total Geral: R$ 100,00"})
    EXPECT_TRUE(texto.simplified().contains(QString::fromUtf8(t))) << t;

  // Without "Detalhamento" only the block.
  f.cbDetalhamento->click();
  EXPECT_FALSE(f.Periodo->isVisibleTo(&f));
  // The same form prints again, so this also proves that the listings of the first print do not
  // linger in the report.
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  EXPECT_TRUE(f.QuickRep.Linhas(TTipoBanda::btFilho).empty());
  EXPECT_FALSE(previews.Texto(1).contains(QStringLiteral("COMPRAS")));
}

TEST_F(BancoClientes, TheCardAsksForACustomerAndFindsNoneWithoutCity) {
  TrptFichaCliente f(connection());
  f.BtnPrint->click();
  ASSERT_EQ(dialogos.shown().size(), 1);
  EXPECT_EQ(dialogos.shown()[0].texto, QStringLiteral("Selecione um Cliente"));
  EXPECT_EQ(dialogos.shown()[0].titulo, QStringLiteral("Ficha do Cliente"));
  // The mask keeps only the icon bits of the message box flags, so the choice of buttons does not
  // affect the comparison.
  EXPECT_EQ(dialogos.shown()[0].flags & 0xF0u, unsigned(MB::ICONWARNING));
  // BEATRIZ has no codCidade. The card then finds no data and warns, whereas the list by
  // classification still shows her with an empty city.
  f.EscolherCliente = [](QVariantMap& l) {
    l[QStringLiteral("ID")] = 125;
    l[QStringLiteral("RazaoSocial")] = QStringLiteral("BEATRIZ SEM CIDADE");
    return true;
  };
  f.BitBtn1->click();
  // Drops the "Selecione um Cliente" warning, so that the comparison below sees only what the
  // second print raised.
  dialogos.clear();
  f.BtnPrint->click();
  EXPECT_EQ(dialogos.texts(), QStringList{"Não existe dados para exibir."});
  f.btnLimpar->click();
  EXPECT_TRUE(f.edtPessoas->text().isEmpty());
  EXPECT_EQ(f.IdCliente, 0);
  EXPECT_TRUE(previews.vistos.empty());
}

// Reduces each detail line to its first text, which in the list by classification is "code -
// name". at(0) requires every line to have at least one text.
QStringList Primeiras(const std::vector<QStringList>& linhas) {
  QStringList r;
  for (const QStringList& l : linhas) r << l.at(0);
  return r;
}

TEST_F(BancoClientes, ByClassificationOrderFiltersStripesAndCount) {
  TrptClienteClassificacao f(connection());
  EXPECT_EQ(f.cbContador->itemText(0), QStringLiteral("- Nenhum"));
  // The "- Nenhum" entry plus 126, the only person inserted with tpCredenciada 'S'.
  EXPECT_EQ(f.cbContador->count(), 2);
  EXPECT_FALSE(f.cbMesAniversario->isEnabled());
  EXPECT_EQ(f.cbMesAniversario->count(), 12);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  // The classifications come in descending order, OURO before BRONZE, with the unclassified
  // customer last; inside OURO the names are ascending.
  EXPECT_EQ(Primeiras(previews.vistos[0].detalhes),
            QStringList({"123 - MARIA DA SILVA", "127 - ZELIA", "124 - ANTONIO PEREIRA", "125 - BEATRIZ SEM CIDADE"}));
  EXPECT_EQ(previews.vistos[0].detalhes[1],
            QStringList({"127 - ZELIA", "OURO", "CONTABIL XYZ", "", "", "CURITIBA - PR"}));
  EXPECT_EQ(previews.vistos[0].detalhes[3].back(), QString());  // no city, still listed
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btSumario).at(0), QStringList{"Quantidade:  4"});
  // Stripes: the first and third customers grey (white is left unpainted), the
  // address line under its customer's line in the same colour.
  f.cbEndereco->setChecked(true);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  std::vector<QRectF> cinzas;
  for (const TItemPagina& i : f.QuickRep.Paginas().at(0).Itens)
    if (i.Tipo == TItemPagina::Fundo && i.Cor == QColor(0xEE, 0xEE, 0xEE)) cinzas.push_back(i.Area);
  // Four areas are two grey customers with two lines each. The lines run grey, grey, white, white,
  // grey, grey, white, white, so between the second and third grey areas lies a gap of two line
  // heights, ANTONIO's name and address.
  ASSERT_EQ(cinzas.size(), 4u);
  EXPECT_NEAR(cinzas[1].top(), cinzas[0].bottom(), 0.01);
  EXPECT_NEAR(cinzas[2].top() - cinzas[1].bottom(), 2 * cinzas[0].height(), 0.01);
  EXPECT_NEAR(cinzas[3].top(), cinzas[2].bottom(), 0.01);
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btFilho).at(0), QStringList{"RUA DAS FLORES, 100, CENTRO"});
  // The form is reused down to the end of the test, so each option is undone before the next one
  // is tried; otherwise the filters would add up.
  f.cbEndereco->setChecked(false);

  // A classification (chosen in its list) disables the classified-only box;
  // "Limpar" enables it again.
  QString titulo;
  // The choice is prepared before the click because the list opens and closes inside it. The row
  // whose ID is 2 gets picked, and titulo receives the window title, which is why it is checked
  // only afterwards.
  relatoriosforms::EscolherNaLista(QStringLiteral("ID"), 2, &titulo);
  f.BitBtn1->click();
  EXPECT_EQ(titulo, QStringLiteral("Lista auxiliar de Classificações"));
  EXPECT_EQ(f.edtClassificacao->text(), QStringLiteral("OURO"));
  EXPECT_FALSE(f.cbCliente->isEnabled());
  f.BtnPrint->click();
  EXPECT_EQ(Primeiras(previews.vistos.at(2).detalhes), QStringList({"123 - MARIA DA SILVA", "127 - ZELIA"}));
  f.Button1->click();
  EXPECT_TRUE(f.cbCliente->isEnabled());
  EXPECT_TRUE(f.Classificacao.isEmpty());
  f.cbCliente->setChecked(true);
  f.BtnPrint->click();
  // BEATRIZ, who has no classification, drops out of the four.
  EXPECT_EQ(f.QuickRep.Linhas(TTipoBanda::btSumario).at(0), QStringList{"Quantidade:  3"});
  f.cbCliente->setChecked(false);

  // A birthday month orders by the day only; the column shows the birth date.
  f.cbAniversario->click();
  EXPECT_TRUE(f.cbMesAniversario->isEnabled());
  // The months are indexed from zero, so 4 is May, which leaves out ZELIA, born in June.
  f.cbMesAniversario->setCurrentIndex(4);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 5u);
  // The days are 3, 10 and 20, but the years 1990, 1975 and 1980; ordering by the full date would
  // put BEATRIZ first.
  EXPECT_EQ(Primeiras(previews.vistos[4].detalhes),
            QStringList({"124 - ANTONIO PEREIRA", "125 - BEATRIZ SEM CIDADE", "123 - MARIA DA SILVA"}));
  // With the birthday filter on, the third text is the birth date; in the ordinary listing checked
  // above that place holds the accountant.
  EXPECT_EQ(previews.vistos[4].detalhes[0].at(2), QStringLiteral("03/05/1990"));
  EXPECT_TRUE(previews.Texto(4).contains(QStringLiteral("Dt. Nascimento")));
  // Monthly-fee customers, an accountant.
  f.cbAniversario->click();
  f.cbMensalistas->setChecked(true);
  f.BtnPrint->click();
  EXPECT_EQ(Primeiras(previews.vistos.at(5).detalhes), QStringList{"124 - ANTONIO PEREIRA"});
  f.cbMensalistas->setChecked(false);
  // Entry 0 is "- Nenhum", so 1 is CONTABIL XYZ, whose only customer is ZELIA.
  f.cbContador->setCurrentIndex(1);
  f.BtnPrint->click();
  EXPECT_EQ(Primeiras(previews.vistos.at(6).detalhes), QStringList{"127 - ZELIA"});
}

TEST_F(BancoClientes, ByRouteInItsOrderWithTheBlankVisitField) {
  // A separate form on which idRota is never set, so no route is selected and printing must warn
  // instead of opening a preview.
  TrptClienteRota sem(connection());
  EXPECT_EQ(sem.cbRota->currentIndex(), -1);
  sem.BtnPrint->click();
  ASSERT_EQ(dialogos.shown().size(), 1);
  EXPECT_EQ(dialogos.shown()[0].texto, QStringLiteral("Selecione uma rota"));
  EXPECT_EQ(dialogos.shown()[0].titulo, QStringLiteral("Clientes por rota"));

  TrptClienteRota f(connection());
  // Set by name through the Qt property, which calls SetIdRota, so this also checks that the
  // property is declared. Route 1 is the first item of the box.
  f.setProperty("idRota", 1);
  EXPECT_EQ(f.cbRota->currentIndex(), 0);
  // An unknown route must clear the selection made just before, not leave it standing; the valid
  // route is then set again for the print.
  f.setProperty("idRota", 99);
  EXPECT_EQ(f.cbRota->currentIndex(), -1);
  f.setProperty("idRota", 1);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLTitulo"))->Texto, QStringLiteral("Clientes por Rota (Venda)"));
  const auto& d = previews.vistos[0].detalhes;
  // All three customers of route 1 are expected in the sequence of their ordem values 1, 2 and 3.
  // BEATRIZ is among them although she is inactive and has no city, so neither condition filters
  // this report.
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].at(1), QStringLiteral("124 - ANTONIO PEREIRA"));
  EXPECT_EQ(d[1].at(1), QStringLiteral("123 - MARIA DA SILVA"));
  EXPECT_EQ(d[2].at(1), QStringLiteral("125 - BEATRIZ SEM CIDADE"));
  EXPECT_TRUE(d[1].contains(QStringLiteral("_____/_____/______  ____:____")));
  EXPECT_TRUE(d[1].contains(QStringLiteral("RUA DAS FLORES, 100")));
  EXPECT_TRUE(d[1].contains(QStringLiteral("CURITIBA, PR")));
  EXPECT_TRUE(f.QuickRep.Elemento(QStringLiteral("QRLabelFiltro"))->Texto.startsWith(QStringLiteral("Rota: [1]")));
  // The headings under each customer's rule keep off it.
  for (int p = 1; p <= f.QuickRep.NumeroPaginas(); ++p)
    EXPECT_EQ(reguasteste::TextosColadosNasReguas(f.QuickRep, p).join(u'\n').toStdString(), "");
}

class MalaDireta : public BancoClientes {
 protected:
  // Reads the letter back from the table instead of repeating it here, so the merge works on the
  // text as the server stored it, with its real line breaks.
  QString Carta() {
    QSqlQuery q(connection());
    q.exec(QStringLiteral("SELECT texto FROM mala_direta WHERE idMalaDireta = 1"));
    q.next();
    return q.value(0).toString();
  }
  // The grid takes its date from the server, so the expected value is asked there too; the clock
  // of the test machine may be on another day.
  QString HojeServidor() {
    QSqlQuery q(connection());
    q.exec(QStringLiteral("SELECT DATE_FORMAT(CURDATE(), '%d/%m/%Y')"));
    q.next();
    return q.value(0).toString();
  }
  // Chooses the letter AVISO through the form's own button, which also loads the customers: the
  // grid has no rows before this call. The lambda holds its own copy of the text because the form
  // keeps the function after this method returns.
  void Escolher(TrptMalaDireta& f) {
    const QString texto = Carta();
    f.EscolherTexto = [texto](QVariantMap& l) {
      l[QStringLiteral("ID")] = 1;
      l[QStringLiteral("Descrição")] = QStringLiteral("AVISO");
      l[QStringLiteral("Texto")] = texto;
      return true;
    };
    f.btnMalaDireta->click();
  }
};

// Column 10 of the grid holds the customer's code. The rows are read from top to bottom, so a
// comparison checks the order as well as the selection.
QStringList Ids(const QTableWidget* g) {
  QStringList r;
  for (int i = 0; i < g->rowCount(); ++i) r << g->item(i, 10)->text();
  return r;
}

TEST_F(MalaDireta, MergesTheLetterForTheMarkedRowsOrAll) {
  TrptMalaDireta f(connection());
  EXPECT_EQ(f.cbStatus->currentIndex(), 1);
  EXPECT_EQ(f.cdsClientes->rowCount(), 0);
  f.BtnPrint->click();
  ASSERT_EQ(dialogos.shown().size(), 1);
  EXPECT_EQ(dialogos.shown()[0].texto, QStringLiteral("Selecione um texto para mala direta."));
  EXPECT_EQ(dialogos.shown()[0].titulo, QStringLiteral("Impressão de mala direta"));
  Escolher(f);
  EXPECT_EQ(f.edtDescMalaDireta->text(), QStringLiteral("AVISO"));
  // Status entry 1 keeps the active customers, so BEATRIZ is absent, and 126 is not a customer.
  // The order is that of the names: ANTONIO, MARIA, ZELIA.
  EXPECT_EQ(Ids(f.cdsClientes), QStringList({"124", "123", "127"}));  // active customers by name
  // The grid shows just the first 15 characters of the complement, the last of them a blank; the
  // merged letter further down must still carry the whole text.
  EXPECT_EQ(f.cdsClientes->item(0, 7)->text(), QStringLiteral("SALA 2 BLOCO B "));
  // Date and time are the server's.
  EXPECT_EQ(f.cdsClientes->item(0, 19)->text(), HojeServidor());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(f.cdsClientes->item(0, 20)->text()).hasMatch());

  // One marked row: its letter alone (a click marks it, Space unmarks and marks again).
  emit f.cdsClientes->cellClicked(1, 0);
  EXPECT_EQ(f.cdsClientes->item(1, 0)->checkState(), Qt::Checked);
  // Space acts on the current row, and emitting cellClicked does not move the current cell, so it
  // is set here.
  f.cdsClientes->setCurrentCell(1, 0);
  for (int vez = 0; vez < 2; ++vez) {
    QKeyEvent espaco(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // sendEvent delivers the key to the grid at once and does not take ownership, so the event may
    // live on the stack and neither focus nor an event loop is needed.
    QCoreApplication::sendEvent(f.cdsClientes, &espaco);
    EXPECT_EQ(f.cdsClientes->item(1, 0)->checkState(), vez == 0 ? Qt::Unchecked : Qt::Checked);
  }
  emit f.cdsClientes->cellClicked(1, 3);  // another column leaves the mark alone
  EXPECT_EQ(f.cdsClientes->item(1, 0)->checkState(), Qt::Checked);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  ASSERT_EQ(previews.vistos[0].detalhes.size(), 1u);
  const QString hoje = HojeServidor();
  // Both casings of the name tag are replaced. MARIA's NULL complement becomes an empty text,
  // leaving "100 - .", and the tag that matches no field stays in the letter as typed.
  EXPECT_EQ(previews.vistos[0].detalhes[0].join(u'|'),
            QStringLiteral("Prezado(a) MARIA DA SILVA,\nMARIA DA SILVA mora em RUA DAS FLORES, 100 - .\nData: ") + hoje +
                QStringLiteral(" <<Desconhecido>>"));
  EXPECT_TRUE(f.QuickRep.Linhas(TTipoBanda::btTitulo).empty());
  EXPECT_EQ(previews.vistos[0].paginas, 1);

  // None marked: every row; "1 por Página" gives a page per letter.
  f.btnMarcar->click();
  EXPECT_EQ(f.btnMarcar->text(), QStringLiteral("Desmarcar Todos"));
  f.btnMarcar->click();
  EXPECT_EQ(f.cdsClientes->item(1, 0)->checkState(), Qt::Unchecked);
  f.cbUmPorPagina->setChecked(true);
  f.BtnPrint->click();
  ASSERT_EQ(previews.vistos.size(), 2u);
  EXPECT_EQ(previews.vistos[1].detalhes.size(), 3u);
  EXPECT_EQ(previews.vistos[1].paginas, 3);
  EXPECT_TRUE(previews.vistos[1].detalhes[0].join(u'|').contains(QStringLiteral("SALA 2 BLOCO B ANDAR 3")));
  // Without the option the three short letters follow one another on a single page.
  f.cbUmPorPagina->setChecked(false);
  f.BtnPrint->click();
  EXPECT_EQ(previews.vistos.at(2).paginas, 1);
}

TEST_F(MalaDireta, APersonResetsTheOtherFiltersAndAnEmptyGridWarns) {
  TrptMalaDireta f(connection());
  Escolher(f);
  f.cbTipo->setCurrentIndex(2);
  // Type entry 2 leaves the customers with tipo 'F'. BEATRIZ is one too, but the status filter is
  // still on active.
  EXPECT_EQ(Ids(f.cdsClientes), QStringList({"123", "127"}));
  f.EscolherPessoa = [](QVariantMap& l) {
    l[QStringLiteral("ID")] = 125;
    l[QStringLiteral("Razão Social")] = QStringLiteral("BEATRIZ SEM CIDADE");
    return true;
  };
  f.btnPessoa->click();
  // Choosing a person has to reset the status: BEATRIZ is inactive, and with the filter left at 1
  // the grid would be empty.
  EXPECT_EQ(f.cbStatus->currentIndex(), 0);
  EXPECT_EQ(f.cbTipo->currentIndex(), 0);
  EXPECT_FALSE(f.btnCidade->isEnabled());
  EXPECT_EQ(Ids(f.cdsClientes), QStringList{"125"});
  EXPECT_EQ(f.edtPessoa->text(), QStringLiteral("BEATRIZ SEM CIDADE"));
  EXPECT_EQ(f.edtCodigoPessoa->text(), QStringLiteral("125"));
  f.btnLimpar->click();
  EXPECT_TRUE(f.btnCidade->isEnabled());
  EXPECT_EQ(f.edtCodigoPessoa->text(), QStringLiteral("*******"));
  // The real "Busca de Clientes" list: the customer chosen in it.
  QString titulo;
  relatoriosforms::EscolherNaLista(QStringLiteral("ID"), 124, &titulo);
  // A second form is needed because the lookup of f was replaced above; g still has its own and
  // opens the real list.
  TrptMalaDireta g(connection());
  Escolher(g);
  g.btnPessoa->click();
  EXPECT_EQ(g.edtPessoa->text(), QStringLiteral("ANTONIO PEREIRA"));
  EXPECT_EQ(Ids(g.cdsClientes), QStringList{"124"});
  EXPECT_EQ(titulo, QStringLiteral("Busca de Clientes"));
  f.cbTipo->setCurrentIndex(3);  // no CEI customers
  EXPECT_EQ(f.cdsClientes->rowCount(), 0);
  f.BtnPrint->click();
  EXPECT_TRUE(previews.vistos.empty());
  // This is the only dialog of the whole test, so none of the choices and filters before it raised
  // a warning.
  EXPECT_EQ(dialogos.texts(), QStringList{"Não existe dados para exibir."});
}

}  // namespace
