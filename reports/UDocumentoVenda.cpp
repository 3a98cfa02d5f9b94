/*
 * Turns one sale and its company record into fixed-width text: 80 or 48 columns written straight
 * to a text port, or 48 columns collected as lines with optional fonts. The Doc helpers pad, split
 * and join fields for these layouts, and TPartes stands in for a missing customer, seller or plan.
 * LinhasMiniImpressora builds its list without touching a device, and ImprimirMiniImpressora then
 * sends such a list. The readers at the end fetch settings and instalments, which reach the
 * layouts through TDocumento and TDadosMini, so they run before a layout is built.
 */
#include "reports/UDocumentoVenda.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uDTL.h"
#include "core/uHelpers.h"
#include "devices/UImpressoraTexto.h"
#include "devices/uMiniImpressoraFactory.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoPlanoVendas.h"
#include "sale/records/uDtoVenda.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlQuery>

namespace DocumentoVenda {

namespace {

// L, Z and R: padded on the left with blanks, with zeros, on the right.
QString DocL(const QString& s, int w) { return PreencherEsquerda(s, QStringLiteral(" "), w); }
// The width is a minimum, not a limit: with w = 4 item 7 becomes "0007", while 12345 keeps its
// five digits and moves the rest of the line to the right.
QString DocZ(qint64 n, int w) { return PreencherEsquerda(QString::number(n), QStringLiteral("0"), w); }
QString DocR(const QString& s, int w) { return PreencherDireita(s, QStringLiteral(" "), w); }
QString DocF2(const Currency& v) { return v.ToString(2); }
QString DocF3(const Currency& v) { return v.ToString(3); }
QString DocVezes(const QString& s, int n) { return s.repeated(n); }
QString DocMomento(const QDateTime& m) { return m.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }

// The people and the plan of a sale; empty ones where it has none.
struct TPartes {
  // Each reference binds to the sale's own record or to an empty member of this object, so the
  // layouts read fields without testing for null. The sale must outlive the object, and a copy of
  // the object would still refer to the empty records of the first one.
  explicit TPartes(const TVendaDto& v)
      : vazio(QSqlDatabase()),
        cliente(v.Cliente ? *v.Cliente : vazio),
        vendedor(v.Vendedor ? *v.Vendedor : vazio),
        plano(v.PlanoVenda ? *v.PlanoVenda : planoVazio) {}
  // Members are initialised in the order they are declared, so the two empty records stay above
  // the references that may bind to them.
  TPessoaDto vazio;
  TPlanoVendasDto planoVazio;
  const TPessoaDto& cliente;
  const TPessoaDto& vendedor;
  const TPlanoVendasDto& plano;
};

// Zero gives FOB and any other type gives CIF: type 1 with a freight of 12,5 becomes "CIF 12,50".
// The result is not padded, because the layouts align it to different widths (16, 14 and 17).
QString DocFrete(const TVendaDto& v) {
  return (v.TipoFrete != 0 ? QStringLiteral("CIF ") : QStringLiteral("FOB ")) + DocF2(v.Frete);
}

// The pieces note of the text layouts: every printed m² item.
QString DocPecas(const TVendaDto& v) {
  // Each entry brings its own leading blank, so the text can follow a label directly. Without an
  // "M2" item the result is empty.
  QString s;
  for (const TItemVendaDto* i : ItensImpressos(v))
    if (i->Un == u"M2") s += QStringLiteral(" ") + i->Nome + QStringLiteral(" - ") + i->GetM2();
  return s;
}

// The text in pieces of n characters (none for an empty text).
QStringList DocPedacos(const QString& s, int n) {
  // n must be above zero, or the loop would not advance. Cuts fall by character count and not
  // between words: 100 characters with n = 48 give pieces of 48, 48 and 4.
  QStringList r;
  for (int i = 0; i < s.size(); i += n) r << s.mid(i, n);
  return r;
}

// First piece of `primeira` characters after the prefix, the rest in pieces
// of `demais` after `recuo` blanks.
QStringList DocContinuar(const QString& prefixo, const QString& texto, int primeira, int recuo, int demais) {
  // The first line exists even for an empty text, so a label can print alone. With "VENDEDOR: "
  // (10 characters), 38, 10 and 38, a name of 46 characters gives a full line of 48, then 10
  // blanks and the last 8 characters.
  QStringList r{prefixo + Esquerda(texto, primeira)};
  for (const QString& p : DocPedacos(texto.mid(primeira), demais)) r << QString(recuo, u' ') + p;
  return r;
}

QString DocStatus(const TVendaDto& v) { return DescricaoStatusVenda(v.Status); }

// The telephone is right-aligned in what the start leaves free: a start of 20 characters on 48
// columns leaves 28 for "FONE: " and the number.
QString DocLinhaFone(const QString& inicio, const QString& tel, int largura) {
  return inicio + DocL(QStringLiteral("FONE: ") + tel, largura - int(inicio.size()));
}

QString DocCnpj(const TEmpresa& e) { return QStringLiteral("CNPJ: ") + RemoverCaracteresEspeciais(e.CNPJ, true); }

// The two titles measure 33 and 43 characters. The blanks put around them in EscreverContinuo (24
// + 23 and 19 + 18) bring both to 80, so a changed title needs other blanks.
const QString kTitulo80Venda = QStringLiteral("P R O P O S T A   D E   V E N D A");
const QString kTitulo80Entrega = QStringLiteral("C O M P R O V A N T E   D E   E N T R E G A");

}  // namespace

// The pointers are borrowed from venda.Itens and are valid only while the sale keeps those items.
// Only the exact text "S" drops an item. The three layouts and DocPecas all take their items from
// here, so the pieces note agrees with the printed list.
std::vector<const TItemVendaDto*> ItensImpressos(const TVendaDto& venda) {
  std::vector<const TItemVendaDto*> r;
  for (const auto& item : venda.Itens)
    if (item->Cancelado != u"S") r.push_back(item.get());
  return r;
}

QString LinhaEmpresa(const TEmpresa& empresa) {
  return RemoverCaracteresEspeciais(UString::RemoverAcentos(empresa.RazaoSocial), false);
}

// A valid date and time give 19 characters, which the layouts count on: "DATA VENDA: " takes 12,
// and 12 + 19 fills a field of 31. An invalid date gives an empty text.
QString DataVenda(const TVendaDto& venda) { return DocMomento(QDateTime(venda.DtVenda, venda.HrVenda)); }

// ---------------------------------------------------------------- 80 columns

void EscreverContinuo(TImpressoraTexto& saida, const TDocumento& doc, int copias) {
  // Venda and Empresa must both be set before the call; of the fields of doc, the additional
  // observation is the one tested for null.
  const TVendaDto& v = *doc.Venda;
  const TPartes p(v);
  const bool venda = doc.Tipo == TTipoRelatorio::trVendas;
  // In ESC/P these switch double-strike printing on and off. The hex escape ends before G and H
  // because they are not hex digits; a letter from A to F in that place would be read as part of
  // the number.
  const QByteArray G("\x1bG"), H("\x1bH");
  const QString pecas = DocPecas(v);
  const QString obsAd = doc.ObsAdicional.isNull() ? QStringLiteral(" ") : doc.ObsAdicional.toString();
  saida.Abrir();
  {
    for (int c = 1; c <= copias; ++c) {
      saida.Linha(LinhaEmpresa(*doc.Empresa));
      saida.Linha(DocLinhaFone(DocCnpj(*doc.Empresa), doc.Empresa->Tel, 80));
      saida.Linha(G, venda ? QString(24, u' ') + kTitulo80Venda + QString(23, u' ')
                           : QString(19, u' ') + kTitulo80Entrega + QString(18, u' '));
      // The H prefix ends the double strike started by the title; without it the body would go on
      // in that style. The fields fill the line: 49 + 31 = 80.
      saida.Linha(H, DocR(QStringLiteral("NUMERO: ") + DocZ(v.IdVenda, 10), 49) +
                         DocL(QStringLiteral("DATA VENDA: ") + DataVenda(v), 31));
      saida.Linha(H, DocR(QStringLiteral("SITUAÇÃO: ") + DocStatus(v).toUpper(), 20) + QStringLiteral(" ") +
                         DocL(QStringLiteral("DATA IMPRE: ") + DocMomento(doc.Impressao), 59));
      saida.Linha(QStringLiteral("VENDEDOR: ") + DocZ(p.vendedor.Idpessoa(), 5) + QStringLiteral(" - ") +
                  p.vendedor.Razaosocial());
      saida.Linha(QStringLiteral("PLANO:    ") + DocZ(p.plano.IdPlanoVenda, 5) + QStringLiteral(" - ") + p.plano.Nome);
      // The name is cut first and padded afterwards, because padding does not shorten. The widths
      // 10 + 5 + 3 + 43 + 6 + 13 make 80 and keep the telephone at the right edge.
      saida.Linha(QStringLiteral("CLIENTE:  ") + DocZ(p.cliente.Idpessoa(), 5) + QStringLiteral(" - ") +
                  DocR(Esquerda(p.cliente.Razaosocial(), 43), 43) + QStringLiteral("FONE: ") + DocL(p.cliente.Tel(), 13));
      saida.Linha(QStringLiteral("CPF\\CNPJ: ") + DocR(p.cliente.Cpfcnpj(), 18) + QStringLiteral(" RG\\IE: ") +
                  p.cliente.Rgie());
      // Starting with one blank gives a customer without an address a line as well, so the copy
      // keeps its height. Each part brings its own separator, and the state prints only together
      // with a city.
      QString end = QStringLiteral(" ");
      if (!p.cliente.Logradouro().isEmpty()) end += QStringLiteral("LOGRADOURO: ") + p.cliente.Logradouro();
      if (!p.cliente.Numero().isEmpty()) end += QStringLiteral("; N: ") + p.cliente.Numero();
      if (!p.cliente.Bairro().isEmpty()) end += QStringLiteral("; BAIRRO: ") + p.cliente.Bairro();
      if (!p.cliente.Cidade().isEmpty()) end += QStringLiteral("; ") + p.cliente.Cidade() + u'-' + p.cliente.Uf();
      saida.Linha(end);
      saida.Linha(QStringLiteral(" "));
      saida.Linha(G, QString(35, u' ') + QStringLiteral("I T E N S") + QString(36, u' '));
      saida.Linha(H, DocR(QStringLiteral("Item  Unid  Produto"), 80));
      saida.Linha(H, QString(39, u' ') + QStringLiteral("Quantidade      Preço    Desc       TOTAL"));
      saida.Linha(DocVezes(QStringLiteral("="), 80));
      for (const TItemVendaDto* i : ItensImpressos(v)) {
        saida.Linha(DocZ(i->IdItem, 4) + QStringLiteral("  ") + DocL(i->Un, 3) + QStringLiteral("  ") + i->Nome);
        // The numbers and their gaps take 10 + 2 + 9 + 2 + 6 + 2 + 10 = 41 columns, so padding to
        // 80 puts 39 blanks in front, as in the heading. Each number then ends under the end of
        // its title; a width changed here must change there too.
        saida.Linha(DocL(DocL(DocF3(i->Qtde), 10) + QStringLiteral("  ") + DocL(DocF3(i->GetValUn(true)), 9) +
                             QStringLiteral("  ") + DocL(DocF2(i->GetVDescontoTotal()), 6) + QStringLiteral("  ") +
                             DocL(DocF2(i->GetTotal(true)), 10),
                         80));
      }
      saida.Linha(DocVezes(QStringLiteral("-"), 80));
      saida.Linha(QStringLiteral("ITENS: ") + DocL(QString::number(v.GetQtdeItens()), 3));
      saida.Linha(DocR(QStringLiteral("OBS: ") + pecas + v.Obs + QChar(13) + obsAd, 100));
      if (venda) {
        saida.Linha(DocL(QStringLiteral("SUBTOTAL: ") + DocL(DocF2(v.GetSubTotal(true)), 10), 80));
        saida.Linha(QStringLiteral(
            "           FRETE       DESCONTO        ENTRADA       PARCELAMENTO    TOTAL GERAL"));
        // The fields end at columns 16, 31, 46, 65 and 80, like the titles above them. The
        // instalments, for example, take 2 + 3 + 8 = 13 columns after 6 blanks, from 46 to 65.
        saida.Linha(DocL(DocFrete(v), 16) + QString(5, u' ') + DocL(DocF2(v.GetVDescontoTotal()), 10) +
                    QString(5, u' ') + DocL(DocF2(v.VEntrada), 10) + QString(6, u' ') + DocZ(v.QtdeParcelas, 2) +
                    QStringLiteral(" X ") + DocL(DocF2(v.VParcela), 8) + QString(5, u' ') +
                    DocL(DocF2(v.GetTotal(true, true, true)), 10));
        saida.Linha(QStringLiteral(" "));
        saida.Linha(QStringLiteral(" "));
        saida.Linha(QString(40, u' ') + DocVezes(QStringLiteral("_"), 40));
        saida.Linha(DocL(p.cliente.Razaosocial(), 80));
      } else {
        saida.Linha(QStringLiteral(
            "Declaro ter recebido os itens acima em perfeito estado e conforme foi solicitado"));
        saida.Linha(QString());
        saida.Linha(QStringLiteral(
            "______________________________________    ______________________________________"));
        saida.Linha(QStringLiteral("               Entregador                      ") + p.cliente.Razaosocial());
      }
      // Two copies to a sheet, a cut line between them.
      if (c % 2 == 1) {
        saida.Linha(QStringLiteral(" "));
        saida.Linha(DocVezes(QStringLiteral("- "), 40));
        saida.Linha(QStringLiteral(" "));
      } else {
        saida.SaltarPagina();
      }
    }
    // With 3 copies, copy 2 has ejected the first sheet and copy 3 stands alone on the second,
    // which is ejected here. With an even number the last copy has already done so, and one more
    // form feed would waste a sheet.
    if (copias % 2 == 1) saida.SaltarPagina();
    saida.Fechar();
  }
}

// ---------------------------------------------------------------- 48 columns

void EscreverBobina(TImpressoraTexto& saida, const TDocumento& doc, int copias) {
  const TVendaDto& v = *doc.Venda;
  const TPartes p(v);
  const bool venda = doc.Tipo == TTipoRelatorio::trVendas;
  const QString pecas = DocPecas(v);
  // A single blank stands for the missing setting, and the test on obsAd further down compares
  // with exactly this blank, so the two have to change together.
  const QString obsAd = doc.ObsAdicional.isNull() ? QStringLiteral(" ") : doc.ObsAdicional.toString();
  const QString assinatura = QString(13, u' ') + DocVezes(QStringLiteral("_"), 35);
  // The name is cut to 35 and centred in the same 35 columns as the signature line, after the same
  // 13 blanks, so it stands under that line: 13 + 35 = 48.
  const QString nomeCentrado =
      QString(13, u' ') + Centralizar(Esquerda(p.cliente.Razaosocial(), 35), QStringLiteral(" "), 35, false);
  saida.Abrir();
  // Sets the character pitch once, before the loop, so it holds for the copies that follow. The
  // sequence goes out with an empty text and takes a line of its own ahead of the company name.
  saida.Linha(QByteArray("\x1bM") + TImpressoraTexto::SI, QString());
  for (int c = 1; c <= copias; ++c) {
    saida.Linha(LinhaEmpresa(*doc.Empresa));
    saida.Linha(DocLinhaFone(DocCnpj(*doc.Empresa), doc.Empresa->Tel, 48));
    saida.Linha(QStringLiteral(" "));
    saida.Linha(DocVezes(QStringLiteral("*"), 48));
    saida.Linha(venda ? QStringLiteral("        P R O P O S T A   D E   V E N D A       ")
                      : QStringLiteral("  C O M P R O V A N T E   D E   E N T R E G A   "));
    saida.Linha(DocVezes(QStringLiteral("*"), 48));
    saida.Linha(QStringLiteral(" "));
    saida.Linha(QStringLiteral("NUMERO: ") + DocZ(v.IdVenda, 8) + QStringLiteral(" ") +
                DocL(QStringLiteral("DATA VENDA: ") + DataVenda(v), 31));
    saida.Linha(DocR(QStringLiteral("SITU: ") + DocStatus(v).toUpper(), 16) + QStringLiteral(" ") +
                DocL(QStringLiteral("DATA IMPRE: ") + DocMomento(doc.Impressao), 31));
    saida.Linha(QStringLiteral("VENDEDOR: ") + DocZ(p.vendedor.Idpessoa(), 5) + u'-' + p.vendedor.Razaosocial());
    saida.Linha(QStringLiteral("PLANO:    ") + DocZ(p.plano.IdPlanoVenda, 5) + u'-' + p.plano.Nome);
    saida.Linha(QStringLiteral("CLIENTE:  ") + DocZ(p.cliente.Idpessoa(), 5) + u'-' +
                Esquerda(p.cliente.Razaosocial(), 42));
    saida.Linha(QStringLiteral("FONE:     ") + p.cliente.Tel());
    saida.Linha(QStringLiteral("CPF\\CNPJ: ") + p.cliente.Cpfcnpj());
    QString end = QStringLiteral("ENDERECO: ");
    if (!p.cliente.Logradouro().isEmpty()) end += p.cliente.Logradouro();
    if (!p.cliente.Numero().isEmpty()) end += QStringLiteral(", ") + p.cliente.Numero();
    if (!p.cliente.Bairro().isEmpty()) end += QStringLiteral(", ") + p.cliente.Bairro();
    if (!p.cliente.Cidade().isEmpty()) end += QStringLiteral(", ") + p.cliente.Cidade() + u'-' + p.cliente.Uf();
    // The label is part of the text being cut, so at least one line prints even without an
    // address. Continuation lines start at the left margin.
    for (const QString& l : DocPedacos(end, 48)) saida.Linha(l);
    saida.Linha(QStringLiteral(" "));
    saida.Linha(QStringLiteral("* * * * * * * * * * I T E N S * * * * * * * * * "));
    saida.Linha(QStringLiteral("ITEM PRODUTO"));
    saida.Linha(QStringLiteral("     QTDE   VAL. UN  ACRESC.  DESCON.   SUBTOTAL"));
    saida.Linha(DocVezes(QStringLiteral("="), 48));
    for (const TItemVendaDto* i : ItensImpressos(v)) {
      // The item number and its blank take 5 columns, hence the indent of 5 and the 43 characters
      // after it. A name of 60 characters prints 43 on the first line and 17 on the second.
      for (const QString& l : DocContinuar(QString(), DocZ(i->IdItem, 4) + u' ' + i->Nome, 48, 5, 43)) saida.Linha(l);
      saida.Linha(QStringLiteral("  ") + DocL(DocF2(i->Qtde), 7) + QStringLiteral("  ") +
                  DocL(DocF3(i->GetValUn(true)), 8) + QStringLiteral("  ") + DocL(DocF2(i->GetVAcrescimoTotal()), 7) +
                  QStringLiteral("  ") + DocL(DocF2(i->GetVDescontoTotal()), 7) + QStringLiteral("  ") +
                  DocL(DocF2(i->GetTotal(true)), 9));
    }
    saida.Linha(DocVezes(QStringLiteral("-"), 48));
    saida.Linha(QStringLiteral("QTDE ITENS: ") + DocZ(v.GetQtdeItens(), 3));
    QString obs = pecas + v.Obs;
    if (obsAd != u" ") obs = obs != u" " ? obs + QChar(13) + obsAd : obsAd;
    if (obs != u" ") {
      saida.Linha(QStringLiteral("OBS: "));
      for (const QString& l : DocPedacos(obs, 48)) saida.Linha(l);
    }
    if (venda) {
      // Label and amount add up to 48 on each of these lines: 38 + 10 here, 34 + 14 for the
      // freight with its CIF or FOB, and 33 + 15 for the instalments.
      saida.Linha(QStringLiteral("                   SUBTOTAL:          ") + DocL(DocF2(v.GetSubTotal(true)), 10));
      saida.Linha(QStringLiteral("                   FRETE:         ") + DocL(DocFrete(v), 14));
      saida.Linha(QStringLiteral("                   DESCONTO:          ") + DocL(DocF2(v.GetVDescontoTotal()), 10));
      saida.Linha(QStringLiteral("                   ENTRADA:           ") + DocL(DocF2(v.VEntrada), 10));
      saida.Linha(QStringLiteral("                   PARCELAMENTO: ") +
                  DocL(DocZ(v.QtdeParcelas, 2) + QStringLiteral(" X ") + DocF2(v.VParcela), 15));
      saida.Linha(QStringLiteral("                   TOTAL GERAL:       ") +
                  DocL(DocF2(v.GetTotal(true, true, true)), 10));
      saida.Linha(QStringLiteral(" "));
      saida.Linha(QStringLiteral(" "));
      saida.Linha(assinatura);
      saida.Linha(nomeCentrado);
    } else {
      saida.Linha(QString());
      saida.Linha(QStringLiteral("  Declaro para os devidos fins, ter recebido os"));
      saida.Linha(QStringLiteral("    itens acima citados em perfeito estado e"));
      saida.Linha(QStringLiteral("            conforme foi solicitado."));
      saida.Linha(QString());
      saida.Linha(QString());
      saida.Linha(assinatura);
      saida.Linha(QStringLiteral("                          Entregador"));
      saida.Linha(QString());
      saida.Linha(QString());
      saida.Linha(QString());
      saida.Linha(assinatura);
      saida.Linha(nomeCentrado);
    }
    if (copias > 1 && c < copias) {
      saida.Linha(QStringLiteral(" "));
      saida.Linha(QStringLiteral(" "));
      saida.Linha(QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - - - "));
      saida.Linha(QStringLiteral(" "));
    }
  }
  // The roll has no sheets to eject, so blank lines move the paper on after the last copy.
  for (int i = 0; i < 4; ++i) saida.Linha(QStringLiteral(" "));
  saida.Fechar();
}

// ---------------------------------------------------------------- receipt printer


ImpressaoMini::TImpressao LinhasMiniImpressora(const TDocumento& doc, const TDadosMini& dados) {
  // Only the proposal branch reads dados, so a delivery receipt can be built with an empty
  // TDadosMini.
  const TVendaDto& v = *doc.Venda;
  const TPartes p(v);
  const bool venda = doc.Tipo == TTipoRelatorio::trVendas;
  ImpressaoMini::TImpressao r;
  // No font given here becomes a null font pointer in ImprimirMiniImpressora.
  auto add = [&r](const QString& t) { r.push_back({t, std::nullopt}); };
  auto addLista = [&](const QStringList& l) {
    for (const QString& t : l) add(t);
  };
  auto addFonte = [&r](const QString& t, const TFonteMiniImpressora& f) { r.push_back({t, f}); };
  const QString cerquilhas = DocVezes(QStringLiteral("#"), 48);

  add(LinhaEmpresa(*doc.Empresa));
  add(DocLinhaFone(DocCnpj(*doc.Empresa), doc.Empresa->Tel, 48));
  add(QString());
  add(cerquilhas);
  addFonte(venda ? QStringLiteral("PEDIDO") : QStringLiteral("COMPROVANTE DE ENTREGA"), ImpressaoMini::FonteTitulo());
  add(cerquilhas);
  add(DocR(QStringLiteral("VENDA: ") + DocZ(v.IdVenda, 9), 16) + u' ' +
      DocL(QStringLiteral("Dt. Venda: ") + DataVenda(v), 31));
  add(DocR(QStringLiteral("Situa: ") + DocStatus(v), 17) + u' ' +
      DocL(QStringLiteral("Dt. Impre: ") + DocMomento(doc.Impressao), 30));
  add(QStringLiteral("Não é Válido como cupom fiscal"));
  add(QString());
  addLista(DocContinuar(QStringLiteral("VENDEDOR: "), p.vendedor.Razaosocial(), 38, 10, 38));
  add(QStringLiteral("PLANO:    ") + DocZ(p.plano.IdPlanoVenda, 2) + u'-' + Esquerda(p.plano.Nome, 35));
  add(QString());
  // The trimmed name only decides whether the block prints. A name of blanks drops the document,
  // the telephones and the address too, even when they are filled in.
  const QString nome = p.cliente.Razaosocial().trimmed();
  if (!nome.isEmpty()) {
    addLista(DocContinuar(QStringLiteral("CLIENTE: "), p.cliente.Razaosocial(), 39, 9, 39));
    add(QStringLiteral("CPF:     ") + p.cliente.Cpfcnpj());
    const QString cel = p.cliente.Cel(), tel = p.cliente.Tel();
    if (!tel.isEmpty() || !cel.isEmpty())
      add(QStringLiteral("FONES:   ") + cel + (!cel.isEmpty() && !tel.isEmpty() ? QStringLiteral(" / ") : QString()) +
          tel);
    const QString end = p.cliente.Logradouro() + QStringLiteral(", ") + p.cliente.Numero() + QStringLiteral(", ") +
                        p.cliente.Bairro() + QStringLiteral(", ") + p.cliente.Cidade() + QStringLiteral(" - ") +
                        p.cliente.Uf();
    addLista(DocContinuar(QStringLiteral("RUA:     "), end, 39, 9, 39));
    add(QString());
  }
  addFonte(QStringLiteral("ITENS"), ImpressaoMini::FonteCentroNegrito());
  add(QStringLiteral("ITEM PRODUTO"));
  add(QStringLiteral("        QTDE   VAL.UN    ACRE.   DESC.  SUBTOTAL"));
  add(DocVezes(QStringLiteral("="), 48));
  for (const TItemVendaDto* i : ItensImpressos(v)) {
    addLista(DocContinuar(QString(), DocZ(i->IdItem, 4) + u' ' + i->Nome, 48, 5, 43));
    // The widths 5 + 7 + 1 + 8 + 2 + 7 + 2 + 6 + 2 + 8 make 48, and the columns end at 12, 21, 30,
    // 38 and 48 as in the heading.
    add(QString(5, u' ') + DocL(DocF2(i->Qtde), 7) + u' ' + DocL(DocF3(i->ValUn), 8) + QStringLiteral("  ") +
        DocL(DocF2(i->VAcrescimo), 7) + QStringLiteral("  ") + DocL(DocF2(i->VDesconto), 6) + QStringLiteral("  ") +
        DocL(DocF2(i->GetTotal(true)), 8));
  }
  add(DocVezes(QStringLiteral("-"), 48));
  add(QStringLiteral("QTDE ITENS: ") + DocZ(v.GetQtdeItens(), 3));
  addLista(DocPedacos(QStringLiteral("OBS: ") + DocPecas(v) + u' ' + v.Obs, 48));
  const QString obsAd = doc.ObsAdicional.isNull() ? QString() : doc.ObsAdicional.toString();
  if (!obsAd.isEmpty()) addLista(DocPedacos(obsAd, 48));
  add(QString());
  if (venda) {
    // Labels end at column 31 and values at column 48, so the amounts of the totals line up
    // whatever their length.
    auto valor = [&](const QString& rotulo, const QString& texto) { add(DocL(rotulo, 31) + DocL(texto, 17)); };
    valor(QStringLiteral("=SUBTOTAL:"), DocF2(v.GetSubTotal(true)));
    valor(QStringLiteral("FRETE:"), DocFrete(v));
    add(QString());
    valor(QStringLiteral("+ACRESCIMO:"), DocF2(v.GetVAcrescimoTotal()));
    valor(QStringLiteral("-DESCONTO:"), DocF2(v.GetVDescontoTotal()));
    add(QString());
    valor(QStringLiteral("ENTRADA:"), DocF2(v.VEntrada));
    valor(QStringLiteral("PARCELAMENTO:"), DocZ(v.QtdeParcelas, 2) + QStringLiteral(" X ") + DocF2(v.VParcela));
    valor(QStringLiteral("=TOTAL:"), DocF2(v.GetTotal(true, true, true)));
    add(QString());
    // For any other status the instalments and rates passed in dados are ignored.
    if (v.Status == TStatusVenda::svFinalizada) {
      addFonte(QStringLiteral("PARCELAS"), ImpressaoMini::FonteCentroNegrito());
      add(QStringLiteral("PAR.  VENCIME.    BAIXA                    VALOR"));
      add(DocVezes(QStringLiteral("="), 48));
      // A description from ParcelasDaVenda has 35 characters; with one blank and 12 columns for
      // the value the line fills 48.
      for (const TParcela& pc : dados.Parcelas)
        add(pc.Descricao + u' ' + DocL(TCurrencyHelper::ToStrF(pc.Valor, TFloatFormat::ffNumber, 2), 12));
      add(DocVezes(QStringLiteral("-"), 48));
      // One rate above zero is enough for the notice, which then states both of them, the zero one
      // included.
      if (dados.Multa > Currency() || dados.Juros > Currency())
        add(QStringLiteral("O não pagamento no prazo acarreta multa de ") +
            TCurrencyHelper::ToStrF(dados.Multa, TFloatFormat::ffNumber, 2) + QStringLiteral("% e juros ao dia de ") +
            TCurrencyHelper::ToStrF(dados.Juros, TFloatFormat::ffNumber, 2) + QStringLiteral("%."));
    }
    const QDate d = v.DtVenda;
    const QString data = d.toString(QStringLiteral("dd")) + QStringLiteral(" DE ") +
                         NomeMesMaiusculo(d.month()) + QStringLiteral(" DE ") +
                         d.toString(QStringLiteral("yyyy")) + u' ';
    // The date doubles as the start of the signature line: "10 DE MAIO DE 2025 " has 19
    // characters, so 29 underscores follow.
    const QString linha = PreencherDireita(data, QStringLiteral("_"), 48);
    add(linha);
    // The name is cut to the number of underscores, 29 in that example, and right-aligned, so it
    // stands under them and not under the date.
    add(DocL(Esquerda(p.cliente.Razaosocial(), 48 - int(data.size())), 48));
    add(QString());
    add(cerquilhas);
    add(QStringLiteral("Não é Valido como cupom fiscal"));
    if (!dados.Mensagem.isEmpty()) addFonte(dados.Mensagem, ImpressaoMini::FonteCentro());
  } else {
    const QString assinatura = QString(13, u' ') + DocVezes(QStringLiteral("_"), 35);
    add(QString());
    add(QStringLiteral("  Declaro para os devidos fins, ter recebido os"));
    add(QStringLiteral("    itens acima citados em perfeito estado e"));
    add(QStringLiteral("            conforme foi solicitado."));
    add(QString());
    add(QString());
    add(assinatura);
    add(QStringLiteral("                          Entregador"));
    add(QString());
    add(QString());
    add(QString());
    add(assinatura);
    const QString cliente = p.cliente.Razaosocial();
    add(QString(13, u' ') + Centralizar(Esquerda(cliente, 35), QStringLiteral(" "), 35, false));
    // Only the first 35 characters are centred; the rest follows in pieces of 35 from the same
    // left edge. A name of 50 characters leaves a second line of 15.
    for (const QString& resto : DocPedacos(cliente.mid(35), 35)) add(QString(13, u' ') + resto);
    add(QString());
  }
  add(QString());
  return r;
}

void ImprimirMiniImpressora(const ImpressaoMini::TImpressao& linhas, int copias) {
  // A station without a receipt printer is no error: the return comes before a printer is created,
  // and the caller is not told.
  if (!ImpressaoMini::TemMiniImpressora()) return;
  const std::unique_ptr<AMiniImpressora> impressora = ImpressaoMini::CriarImpressora();
  // The buffer is filled once, image first, and the loop below only prints it again. The font
  // pointers refer into linhas, which stays alive for the whole call.
  impressora->AddImagem();
  for (const ImpressaoMini::TLinha& l : linhas) impressora->AddTexto(l.Texto, l.Fonte ? &*l.Fonte : nullptr);
  // A number of copies below 1 still prints one. A failing copy raises at once, so earlier copies
  // are already on paper and later ones are not tried.
  for (int c = 0; c < std::max(1, copias); ++c)
    if (!impressora->Imprimir(false)) throw Exception(QStringLiteral("A mini-impressora não imprimiu."));
}

// ---------------------------------------------------------------- rows

std::vector<std::pair<QString, QString>> ImpressorasMatriciais(QSqlDatabase conexao) {
  QSqlQuery q(conexao);
  // Qt needs this set before the query runs; the rows are then read once, from first to last,
  // without the result being cached for going back.
  q.setForwardOnly(true);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT chave, valor FROM configuracoes WHERE grupo = 'IMPRESSORAMATRICIAL'"));
  std::vector<std::pair<QString, QString>> r;
  while (q.next()) r.emplace_back(q.value(0).toString(), q.value(1).toString());
  return r;
}

QVariant LerObsAdicional(QSqlDatabase conexao) {
  // The null default lets the layouts tell a missing setting from a stored text through isNull().
  return GetConfig(QStringLiteral("Vendas"), QStringLiteral("ObsAdicional"), QVariant(), conexao);
}

std::vector<TParcela> ParcelasDaVenda(QSqlDatabase conexao, qint64 idVenda) {
  QSqlQuery q(conexao);
  q.setForwardOnly(true);
  // The status test in WHERE also drops a movement without accounts, since its joined columns are
  // NULL. COALESCE is needed for the same reason: NULL NOT LIKE gives NULL, and an instalment
  // without a history text would vanish from the list.
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT c.parcela, c.qtdeParcelas, c.dtVencimento, c.dtBaixa, p.descricao, "
                                      "c.status, c.valor, c.valBaixa "
                                      "FROM movimentacao m "
                                      "LEFT JOIN contas c ON c.idOrigem = m.idMovimentacao AND c.tpOrigem = 'MOV' "
                                      "LEFT JOIN tipo_pg p ON p.codTipoPg = c.codTipoPg "
                                      "WHERE m.idVenda = ? AND c.status <> 'C' "
                                      "AND COALESCE(c.historico, '') NOT LIKE '%RST:%' "
                                      "ORDER BY c.dtVencimento, c.idConta"),
                       {idVenda});
  std::vector<TParcela> r;
  while (q.next()) {
    TParcela p;
    const QString dd = QStringLiteral("dd/MM/yy");
    const QDate baixa = q.value(3).toDateTime().date();
    // An unpaid instalment gets 8 blanks in place of its payment date, and the payment type is cut
    // to 11 characters and right-aligned. The parts 2 + 1 + 2 + 1 + 8 + 1 + 8 + 1 + 11 make the 35
    // columns the receipt line expects.
    p.Descricao = DocZ(q.value(0).toLongLong(), 2) + u'/' + DocZ(q.value(1).toLongLong(), 2) + u' ' +
                  q.value(2).toDate().toString(dd) + u' ' + (baixa.isValid() ? baixa.toString(dd) : QString(8, u' ')) +
                  u' ' + DocL(Esquerda(q.value(4).toString(), 11), 11);
    // Status "P" takes valBaixa and any other status takes valor: an instalment of 150 settled
    // with 149,50 shows 149,50.
    p.Valor = MoedaDoBanco(q.value(5).toString() == u"P" ? q.value(7) : q.value(6));
    r.push_back(std::move(p));
  }
  return r;
}

std::pair<Currency, Currency> MultaJuros(QSqlDatabase conexao) {
  auto ler = [&](const char* chave) {
    const QString t =
        GetConfig(QStringLiteral("contas"), QString::fromLatin1(chave), QStringLiteral("0,00"), conexao).toString();
    return Currency::FromString(t.trimmed());
  };
  // The fine comes first and the interest second; both have the same type, so a swap would compile
  // unnoticed.
  return {ler("multa"), ler("juros")};
}

}  // namespace DocumentoVenda
