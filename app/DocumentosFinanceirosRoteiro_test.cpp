// The printed finance documents as the program wires them: on the accounts
// list the clerk prints the current account's receipt on the roll printer
// (the dialog takes the station's printer type and port), its promissory
// note on an A4 page, its payment book through the preview and opens the
// slips of the selected accounts; each dialog
// is looked at once at 1366x768.

#include "app/UInstalarPrograma.h"

#include "backoffice/impressos/UrptBoletos.h"
#include "backoffice/impressos/UrptNotaPromissoria.h"
#include "backoffice/impressos/UrptReciboConta.h"
#include "devices/EstacaoTeste.h"
#include "finance/forms/FinanceiroTelasTeste.h"
#include "finance/forms/UlstContas.h"
#include "reports/URelatorio.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "boleto/forms/UPreviewBoleto.h"
#include "testsupport/LeituraPdf.h"
#include "testsupport/PtyPair.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QLineEdit>

namespace {

using formsteste::QuandoModal;
using formsteste::Retrato;

class DocumentosPrograma : public financeirotelas::Telas {
 protected:
  void SetUp() override {
    Telas::SetUp();
    if (HasFatalFailure()) return;
    area->resize(1366, 768);
    InstalarPrograma();
    empresa = Empresa;
    Empresa.RazaoSocial = QStringLiteral("MERCADO SÃO JOÃO LTDA");
    Empresa.CNPJ = QStringLiteral("12345678000195");
    Sql(QStringLiteral("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, "
                       "codTipoPg, valor, dtVencimento, idCaixa, dtLancamento, codContasCaixa) VALUES (42, 'C', 'A', 5, "
                       "1, 1, 'PARCELA 1/1', 'DN', 140, '%1', 1, NOW(), '1.01')")
            .arg(QDate::currentDate().toString(Qt::ISODate)));
    Sql("COMMIT");
  }
  void TearDown() override {
    Empresa = empresa;
    Telas::TearDown();
  }
  TEmpresa empresa;
};

TEST_F(DocumentosPrograma, ReciboNaBobinaENotaNaPaginaDaListaDeContas) {
  testsupport::PtyPair porta;
  devtest::EstacaoTeste estacao(QByteArray("[ImpressaoMatricial]\nusar=3\nporta=") + porta.SlaveName().toUtf8() +
                                QByteArray("\n[MiniImpressora]\nfabricante=3\n"));
  auto* l = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(l);
  ASSERT_TRUE(l->BtnPrint->isEnabled());
  EXPECT_TRUE(l->btnBoleto->isEnabled());
  EXPECT_TRUE(l->btnCarne->isEnabled());
  EXPECT_TRUE(l->btnPromissoria->isEnabled());

  bool viuRecibo = false;
  QuandoModal([&](QWidget* m) {
    auto* r = dynamic_cast<TrptReciboConta*>(m);
    ASSERT_NE(r, nullptr);
    viuRecibo = true;
    Retrato(r, QStringLiteral("recibo-conta"));
    EXPECT_EQ(r->cbTipoImpressora->currentText(), QStringLiteral("Matricial (Bobina)"));
    EXPECT_EQ(r->edtPorta->text(), porta.SlaveName());
    r->BtnPrint->click();
    r->BtnCancel->click();
  });
  l->BtnPrint->click();
  ASSERT_TRUE(viuRecibo);
  ASSERT_TRUE(porta.WaitFor(400));
  const QString texto = QString::fromLatin1(porta.ReceivedWhenQuiet());
  EXPECT_TRUE(texto.startsWith(QStringLiteral("\x1BM\x0F\r\nMERCADO SAO JOAO LTDA\r\n")));
  EXPECT_TRUE(texto.contains(QStringLiteral("\r\nNUMERO: 0000042") + QString(17, QLatin1Char(' ')) +
                             QStringLiteral("DATA: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                             QStringLiteral("\r\nVALOR:  R$ 140,00\r\n")));
  EXPECT_TRUE(texto.contains(QStringLiteral("\r\nCLIENTE CINCO\r\n")));

  QString pagina;
  const TGanchoPreview anterior = DefinirGanchoPreview([&](TRelatorio& r) { pagina = r.TextosPagina(1).join('|'); });
  bool viuNota = false;
  QuandoModal([&](QWidget* m) {
    auto* n = dynamic_cast<TrptNotaPromissoria*>(m);
    ASSERT_NE(n, nullptr);
    viuNota = true;
    Retrato(n, QStringLiteral("nota-promissoria"));
    n->cbTipoImpressora->setCurrentIndex(0);
    EXPECT_FALSE(n->edtPorta->isVisible());
    n->BtnPrint->click();
    n->BtnCancel->click();
  });
  l->btnPromissoria->click();
  DefinirGanchoPreview(anterior);
  ASSERT_TRUE(viuNota);
  EXPECT_TRUE(pagina.contains(QStringLiteral("0000000042"))) << pagina.toStdString();
  EXPECT_TRUE(pagina.contains(QStringLiteral("5 - CLIENTE CINCO"))) << pagina.toStdString();
  EXPECT_TRUE(pagina.contains(QStringLiteral("140,00"))) << pagina.toStdString();

  // The payment book of the current account, straight to the preview.
  QString carne;
  const TGanchoPreview antes = DefinirGanchoPreview([&](TRelatorio& r) { carne = r.TextosPagina(1).join('|'); });
  l->btnCarne->click();
  DefinirGanchoPreview(antes);
  EXPECT_TRUE(carne.contains(QStringLiteral("|00000042|"))) << carne.toStdString();
  EXPECT_TRUE(carne.contains(QStringLiteral("|001/001|"))) << carne.toStdString();

  // The slips of the selected accounts: the dialog lists the bank accounts;
  // without one chosen it prints nothing.
  Sql("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco) VALUES (7, 'B', 'BRADESCO', '237')");
  Sql("COMMIT");
  bool viuBoleto = false;
  QuandoModal([&](QWidget* m) {
    auto* b = dynamic_cast<TrptUnicoBoleto*>(m);
    ASSERT_NE(b, nullptr);
    viuBoleto = true;
    Retrato(b, QStringLiteral("unico-boleto"));
    EXPECT_EQ(b->cbBanco->count(), 1);
    EXPECT_TRUE(b->cbBanco->itemText(0).startsWith(QStringLiteral("[7]")));
    b->BtnPrint->click();
    b->BtnCancel->click();
  });
  l->cxGrid1DBTableView1->selectAll();
  l->btnBoleto->click();
  ASSERT_TRUE(viuBoleto);
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("O boleto não pode ser gerado pois nenhum banco foi informado.")});
  hook->clear();
  EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join('|').toStdString();
}

// The slip of an account through the installed slip printer and its preview:
// the pages saved from the preview carry the payer, the value and a bar code
// a reader decodes to the bank's 44 digits.
TEST_F(DocumentosPrograma, BoletoDaContaPelaImpressoraInstalada) {
  Sql("UPDATE pessoas SET cpfCnpj = '123.456.789-09', logradouro = 'RUA A', numero = '10', bairro = 'CENTRO', "
      "cep = '80000-000' WHERE idPessoa = 5");
  Sql("INSERT INTO caixas (idCaixa, tipo, descricao, codBanco, layout, agencia, conta, codigoCedente, carteira, aceite, "
      "obsDoBoleto, razaoSocial, cnpj, uf, cidade, bairro, logradouro, numero) VALUES "
      "(7, 'B', 'BRADESCO', '237', 0, '01234-0', '0012345-6', '4567890', '09', 'N', 'NAO RECEBER APOS 30 DIAS', "
      "'LOJA TARV LTDA', '11.222.333/0001-81', 'PR', 'CURITIBA', 'CENTRO', 'RUA C', '30')");
  Sql("COMMIT");
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("boleto.pdf"));
  bool viuPrevia = false;
  QuandoModal([&](QWidget* m) {
    auto* b = dynamic_cast<TrptUnicoBoleto*>(m);
    ASSERT_NE(b, nullptr);
    b->cbBanco->setCurrentIndex(0);
    b->cbGerarRemessa->setChecked(false);
    QuandoModal([&](QWidget* p) {
      auto* previa = dynamic_cast<TfrmPreviewBoleto*>(p);
      if (!previa) {
        p->close();
        return;
      }
      viuPrevia = true;
      previa->SalvarPDF(pdf);
      previa->close();
    });
    b->BtnPrint->click();
    if (b->isVisible()) b->BtnCancel->click();
  });
  auto* l = Abrir<TlstContas>("TlstContas");
  ASSERT_TRUE(l);
  l->cxGrid1DBTableView1->selectAll();
  l->btnBoleto->click();
  ASSERT_TRUE(viuPrevia) << hook->texts().join('|').toStdString();
  // Delivery and payer's receipts on the first page, the bank's part with its bar code on the second.
  const QStringList codigos = testsupport::CodigosDoPdf(pdf, 300, 2);
  ASSERT_EQ(codigos.size(), 1) << codigos.join('|').toStdString();
  EXPECT_EQ(codigos[0].size(), 44);
  EXPECT_TRUE(codigos[0].startsWith(QStringLiteral("2379"))) << codigos[0].toStdString();
  const QString texto = testsupport::TextoDoPdf(pdf);
  EXPECT_TRUE(texto.contains(QStringLiteral("140,00"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("CLIENTE CINCO"))) << texto.toStdString();
  EXPECT_EQ(Linhas("SELECT idBancoBoleto FROM contas WHERE idConta = 42"), QStringList{"7"});
}

}  // namespace
