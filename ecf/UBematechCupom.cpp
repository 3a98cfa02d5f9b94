// TBematech: the fiscal coupon, the credit and debit voucher, the
// management report, withdrawals and supplies, the drawer and the readings.
#include "core/UString.h"
#include "core/uHelpers.h"
#include "ecf/UBemaFI32.h"
#include "ecf/UBematech.h"
#include "ecf/UECFTexto.h"
#include "sale/records/uDtoFormaPgto.h"
#include "shell/UConfig.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFile>

using ECFTexto::A;

namespace {

// The lines of a text file as bytes (CR LF or LF between them).
QByteArrayList LinhasDoArquivo(const QString& arquivo) {
  // Opened without text mode, so CR LF arrives as it is and is reduced to LF here. One final line
  // break is dropped to avoid an extra empty line, while blank lines inside stay: "a", "", "b"
  // gives three entries. An empty file gives an empty list, where split alone would give one empty
  // entry.
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(arquivo));
  QByteArray tudo = f.readAll();
  tudo.replace("\r\n", "\n");
  if (tudo.endsWith('\n')) tudo.chop(1);
  return tudo.isEmpty() ? QByteArrayList() : tudo.split('\n');
}

}  // namespace

// Opens the coupon and then stores its number, read from the printer, as the one that may be
// cancelled; GetCOOCuponCancelavel hands it out later. The number is read after the opening is
// checked, so a refused opening leaves the stored one alone.
bool TBematech::AbreCupomFiscal() {
  return Guarda("AbreCupomFiscal", [&] {
    try {
      const int r = ChamarBemaFI32("Bematech_FI_AbreCupomMFD", "", "", "");
      VerificarRetorno(r);
      ConfigIni->ECF().SetCOOCancelavel(GetCOOAtual());
      return r == 1;
    } catch (const std::exception& e) {
      // Compares whole lines of the message, so the text must equal the line that VerificarRetorno
      // produces. The try stands inside Guarda because the prefix added there would be joined to
      // the first line and spoil the comparison.
      if (MensagemDe(e).split(QStringLiteral("\r\n")).contains(QStringLiteral("COMPROVANTE DE CRÉDITO OU DÉBITO JÁ ABERTO"))) {
        try {
          FecharCCD();
        } catch (const std::exception&) {
          // The opening's failure is what the caller must see.
        }
      }
      // Passes on the opening's own exception even when the voucher was closed. The opening is not
      // repeated here; the caller has to ask again.
      throw;
    }
  });
}

// Sells one item and records the coupon's subtotal on either side of it. The values are turned
// into text before the first printer call, and the subtotal before the sale must be read ahead of
// the sale itself.
bool TBematech::LancaItem(const QString& sCodigo, const QString& sDescricao, const QString& sTributacao,
                          const QString& sUnd, const QString& sArredTrunc, Currency nQuantidade, Currency nVrUnitario,
                          Currency nVrAcrecimo, Currency nVrDesconto) {
  return Guarda("LancaItem", [&] {
    const QByteArray aliquota = A(sTributacao);
    // A short code is filled with zeros on the left, so "789" becomes "0000000000789".
    const QByteArray codigo = A(PreencherEsquerda(sCodigo, QStringLiteral("0"), 13));
    const QByteArray unidade = A(sUnd.left(2));
    // Quantity and unit price carry three decimals, surcharge and discount two.
    const QByteArray qtd = A(nQuantidade.ToString(3)), preco = A(nVrUnitario.ToString(3));
    const QByteArray acrescimo = A(nVrAcrecimo.ToString(2)), desconto = A(nVrDesconto.ToString(2));
    const QByteArray descricao = A(sDescricao);
    // "A" gives -1 and anything else 0; the department sale used for the MP-4000 TH FI has no such
    // argument.
    const int arredonda = sArredTrunc == QLatin1String("A") ? -1 : 0;
    // The subtotals before and after the item are kept in the settings for
    // GetTotalLiquidoItem; the coupon lives in the printer and nothing reads
    // them back after a restart, so an item does not wait for the disk.  A
    // sale that fails leaves the subtotal before it written to the file and
    // the one after as it was.
    const Currency antes = GetTotalCupom();
    int r;
    Currency depois;
    try {
      // The two calls order their arguments differently: the department sale takes price before
      // quantity and the unit last, the other takes unit, quantity, price. Swapping them would
      // register wrong amounts.
      if (GetModeloECF() == QLatin1String("MP-4000 TH FI"))
        r = ChamarBemaFI32("Bematech_FI_VendeItemDepartamento", codigo.constData(), descricao.constData(),
                           aliquota.constData(), preco.constData(), qtd.constData(), acrescimo.constData(),
                           desconto.constData(), " ", unidade.constData());
      else
        r = ChamarBemaFI32("Bematech_FI_VendeItemArredondamentoMFD", codigo.constData(), descricao.constData(),
                           aliquota.constData(), unidade.constData(), qtd.constData(), preco.constData(),
                           acrescimo.constData(), desconto.constData(), arredonda);
      VerificarRetorno(r);
      depois = GetTotalCupom();
    } catch (const std::exception&) {
      ConfigIni->ECF().SetSubtotal1(antes);
      throw;
    }
    ConfigIni->ECF().GuardarSubtotais(antes, depois);
    return r == 1;
  });
}

// Net value of the last item sold, from the two subtotals kept by LancaItem: 10,00 before and
// 14,50 after give 4,50. No printer call is made.
Currency TBematech::GetTotalLiquidoItem() { return ConfigIni->ECF().Subtotal2() - ConfigIni->ECF().Subtotal1(); }

bool TBematech::PCCancItem(const QString& sItem) {
  return Guarda("PCCancItem", [&] {
    // Conferir raises for every reported problem, so false means a code other than 1 for which
    // VerificarRetorno had nothing to say.
    return Conferir(ChamarBemaFI32("Bematech_FI_CancelaItemGenerico", A(sItem).constData()));
  });
}

bool TBematech::CancelaCupomFiscal() {
  return Guarda("CancelaCupomFiscal", [&] {
    return Conferir(ChamarBemaFI32("Bematech_FI_CancelaCupomMFD", "", "", ""));
  });
}

// Follows the printer's closing sequence: start with the adjustment, then the payments, then the
// end with the message. A failure in any step raises and the later steps are not sent.
bool TBematech::FinalizaCupom(Currency nAcrecimo, Currency nDesconto, const TListaFormaPgto& Pagamentos,
                              const QString& Nome, const QString& Endereco, const QString& CPF,
                              const QString& Mensagem) {
  return Guarda("FinalizaCupom", [&] {
    QString acrescimo = QStringLiteral("0,00"), desconto = QStringLiteral("0,00");
    // One adjustment is sent, and the surcharge takes precedence: 2,00 of surcharge with 1,00 of
    // discount goes out as "A" with "2,00" and "0,00". With neither, it is "D" with two zeros.
    const bool ehAcrescimo = nAcrecimo > Currency();
    if (ehAcrescimo)
      acrescimo = nAcrecimo.ToString(2);
    else
      desconto = nDesconto.ToString(2);
    VerificarRetorno(ChamarBemaFI32("Bematech_FI_IniciaFechamentoCupomMFD", ehAcrescimo ? "A" : "D", "$",
                                    A(acrescimo).constData(), A(desconto).constData()));
    for (const auto& p : Pagamentos) {
      // A method with no amount is not sent to the printer.
      if (p->Valor == Currency()) continue;
      VerificarRetorno(ChamarBemaFI32("Bematech_FI_EfetuaFormaPagamento", A(p->Descricao).constData(),
                                      A(TCurrencyHelper::ToStrF(p->Valor, TFloatFormat::ffNumber, 2)).constData()));
    }
    QString mensagem = Mensagem;
    const QString nome = Esquerda(Nome, 30).trimmed();
    const QString cpf = Esquerda(CPF, 20).trimmed();
    QString endereco = Esquerda(Endereco, 79).trimmed();
    // An address of one or two characters counts as blank.
    if (endereco.size() < 3) endereco.clear();
    // An 11-digit CPF passes this test. With a shorter document the whole customer block is left
    // out, name and address included.
    if (cpf.size() > 10) {
      const QString b = QStringLiteral(" ");
      // Each part is filled to 48 columns, the width also used for report lines, so the next one
      // starts on a new line without a line break.
      mensagem += PreencherDireita(QStringLiteral("NOME: ") + nome, b, 48) +
                  PreencherDireita(QStringLiteral("CPF/CNPJ: ") + cpf, b, 48) +
                  PreencherDireita(QStringLiteral("END.: ") + endereco, b, 48);
    }
    return Conferir(ChamarBemaFI32("Bematech_FI_TerminaFechamentoCupom", A(mensagem).constData()));
  });
}

Currency TBematech::GetTotalCupom() {
  return Guarda("GetTotalCupom", [&] {
    const QString t = Ler("Bematech_FI_SubTotal", 15);
    bool ok = false;
    const qint64 centavos = t.toLongLong(&ok);
    if (!ok) throw Exception(QStringLiteral("O subtotal \"%1\" não é um número.").arg(t));
    // The printer answers in cents and the raw Currency unit is a hundredth of a cent: "1234"
    // becomes raw 123400, which is 12,34.
    return Currency::FromRaw(centavos * 100);
  });
}

// Reading also clears the number, so a second call gives 0 until another coupon is opened.
int TBematech::GetCOOCuponCancelavel() {
  const int coo = ConfigIni->ECF().COOCancelavel();
  ConfigIni->ECF().SetCOOCancelavel(0);
  return coo;
}

bool TBematech::CupomFiscalAberto() {
  return Guarda("CupomFiscalAberto", [&] {
    int flags = 0;
    VerificarRetorno(ChamarBemaFI32("Bematech_FI_FlagsFiscais", &flags));
    // The lowest bit tells of an open coupon; the other flags are ignored.
    return (flags & 1) != 0;
  });
}

// ---- Voucher ----

bool TBematech::AbreCCD(const QString& Pagamento, int, int, Currency, const QString&, const QString&,
                        const QString&) {
  try {
    const QByteArray forma = A(DescricaoDoItem(Pagamento, 0).trimmed());
    // Of all the arguments, the payment method alone reaches the printer.
    VerificarRetorno(ChamarBemaFI32("Bematech_FI_AbreComprovanteNaoFiscalVinculado", forma.constData(), "", ""));
    return true;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("Erro ao Abrir CCD."), e));
  }
}

bool TBematech::ImprimirCCD(const QString& Arquivo) {
  try {
    QByteArray texto;
    // The parameter hides the member function Arquivo, so the path is used as given and not joined
    // to the reports folder. An empty line is sent as one blank, and the whole text goes in a
    // single call.
    for (const QByteArray& l : LinhasDoArquivo(Arquivo)) texto += (l.isEmpty() ? QByteArray(" ") : l) + "\r\n";
    VerificarRetorno(ChamarBemaFI32("Bematech_FI_UsaComprovanteNaoFiscalVinculadoTEF", texto.constData()));
    return true;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("Erro ao Imprimir CCD."), e));
  }
}

bool TBematech::FecharCCD() {
  // Runs without Guarda, so a failure carries the plain message. AbreCupomFiscal also calls this
  // to clear a voucher left open.
  VerificarRetorno(ChamarBemaFI32("Bematech_FI_FechaComprovanteNaoFiscalVinculado"));
  return true;
}

bool TBematech::Imprimir2ViaCCD() { return true; }

// ---- Reports, till, drawer, readings ----

void TBematech::RelatorioGerencial(const QString&, const QStringList& texto) {
  Guarda("RelatorioGerencial", [&] {
    ChamarBemaFI32("Bematech_FI_FechaRelatorioGerencial");  // a report left open; not checked
    VerificarRetorno(ChamarBemaFI32("Bematech_FI_AbreRelatorioGerencialMFD", "01"));
    // A line that fails leaves the report open on the printer; the unchecked close at the start of
    // the next report then ends it.
    for (const QString& l : texto)
      VerificarRetorno(
          ChamarBemaFI32("Bematech_FI_RelatorioGerencial", A(PreencherDireita(l, QStringLiteral(" "), 48)).constData()));
    VerificarRetorno(ChamarBemaFI32("Bematech_FI_FechaRelatorioGerencial"));
  });
}

void TBematech::Sangria(Currency valor, const QString&, const QString&) {
  Guarda("Sangria", [&] { VerificarRetorno(ChamarBemaFI32("Bematech_FI_Sangria", A(valor.ToString(2)).constData())); });
}

void TBematech::Suprimento(Currency valor, const QString&, const QString&) {
  Guarda("Suprimento",
         [&] { VerificarRetorno(ChamarBemaFI32("Bematech_FI_Suprimento", A(valor.ToString(2)).constData(), "")); });
}

bool TBematech::AbrirGaveta() {
  return Guarda("AbrirGaveta", [&] {
    return Conferir(ChamarBemaFI32("Bematech_FI_AcionaGaveta"));
  });
}

bool TBematech::LeituraX() {
  return Guarda("LeituraX", [&] {
    return Conferir(ChamarBemaFI32("Bematech_FI_LeituraX"));
  });
}

bool TBematech::ReducaoZ() {
  return Guarda("ReducaoZ", [&] {
    return Conferir(ChamarBemaFI32("Bematech_FI_ReducaoZ", "", ""));
  });
}
