/*
 * Lays out the consumer receipt of an NFC-e on roll paper, as a sale or as a cancellation, and
 * sends it to a printer, the preview, a PDF or an HTML file. The public print methods choose the
 * document through DefinirNFe and then call ExecutarRelatorio with the layout and output wanted.
 * That method configures a local report, has MontarRelatorio add the bands, and hands over the
 * result. Bands are closures painted later, so texts and pictures are worked out first and
 * captured by value, while the document is reached by reference and must outlive the report.
 * Options such as the logo, the side QR code and the one-line items are read from the component's
 * fields.
 */
#include "dfe/nfe/VOZaNFeDANFCeFortes.h"

#include "devices/UArquivosExportacao.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtGui/QPainter>

#include "dfe/VOZaDFeReportFortes.h"
#include "dfe/VOZaDFeUtil.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "voza/base/VOZaUtil.h"
#include "voza/base/VOZaValidador.h"

#include <QtCore/QFileInfo>

#include <cmath>
#include <memory>

namespace {

const QString kArial = QStringLiteral("Arial");
QFont Fonte(int px, bool negrito = false, bool italico = false) { return TRLPintor::Fonte(kArial, px, negrito, italico); }
QString ValorDANFCe(Currency v, const QString& mascara = QString()) { return FormatarValorBR(v.ToDouble(), mascara); }
QString DataHoraDANFCe(const QDateTime& dh) { return FormatarDataHora(dh, QStringLiteral("DD/MM/YYYY hh:nn:ss")); }

// Each part brings its own separator and is skipped when empty, so no stray comma or dash appears:
// "Rua A", "10", "Recife" and "PE" give "Rua A, 10 - Recife - PE". A CEP of zero counts as absent.
// The IE is formatted with the state, since its layout differs between states.
QString MontarEnderecoEmitente(const TNFe& n) {
  const auto& e = n.Emit.EnderEmit;
  QString r = e.xLgr;
  if (!e.nro.isEmpty()) r += QStringLiteral(", ") + e.nro;
  if (!e.xCpl.isEmpty()) r += QLatin1Char(' ') + e.xCpl;
  if (!e.xBairro.isEmpty()) r += QLatin1Char(' ') + e.xBairro;
  if (!e.xMun.isEmpty()) r += QStringLiteral(" - ") + e.xMun;
  if (!e.UF.isEmpty()) r += QStringLiteral(" - ") + e.UF;
  if (e.CEP > 0) r += QLatin1Char(' ') + FormatarCEP(e.CEP);
  if (!e.fone.isEmpty()) r += QStringLiteral(" Fone: ") + FormatarFone(e.fone);
  if (!n.Emit.IE.isEmpty()) r += QStringLiteral(" I.E.: ") + FormatarIE(n.Emit.IE, e.UF);
  return r;
}

QString MontarIdentificacaoEmitente(const TNFe& n) {
  QString r = QStringLiteral("CNPJ:") + n.Emit.CNPJCPF;
  if (!n.Emit.IE.isEmpty()) r += QStringLiteral(" IE:") + n.Emit.IE;
  if (!n.Emit.IM.isEmpty()) r += QStringLiteral(" IM:") + n.Emit.IM;
  return r;
}

// The five parts are joined without testing them, so an empty address still yields four blanks.
// Callers therefore trim the result before deciding whether there is an address.
QString EnderecoConsumidor(const TNFe& n) {
  const auto& e = n.Dest.EnderDest;
  return e.xLgr.trimmed() + QLatin1Char(' ') + e.nro.trimmed() + QLatin1Char(' ') + e.xCpl.trimmed() +
         QLatin1Char(' ') + e.xBairro.trimmed() + QLatin1Char(' ') + e.xMun.trimmed();
}

// Every ";" of a document's text as a line break.
QString Linhas(QString t) { return t.replace(QLatin1Char(';'), QLatin1Char('\n')); }

}  // namespace

// Shrinks the font one pixel at a time until the text fits. At the minimum it stops even if the
// text is still too wide: from 13 with a minimum of 5 it takes at most 8 steps. A font set in
// points reports a pixel size of -1 and starts from 9.
QFont AjustarFonteAoTexto(const QString& Texto, QFont Fonte, double Largura, int Minimo) {
  int tam = Fonte.pixelSize() > 0 ? Fonte.pixelSize() : 9;
  Fonte.setPixelSize(tam);
  while (tam > std::max(1, Minimo) && TRLPintor::LarguraTexto(Texto, Fonte) > Largura) Fonte.setPixelSize(--tam);
  return Fonte;
}

// Finds by measuring how many characters the text must be justified to. The length grows from the
// text's own size until the line is no longer narrower than Largura, and the length before that is
// used: if 52 is the first to reach it, the result is built with 51. The search ends after 2000
// steps, so a width that is never reached cannot loop for ever.
QString JustificarNaLargura(const QString& Texto, double Largura, const QFont& Fonte) {
  int n = int(Texto.size());
  const int limite = n + 2000;
  while (n < limite &&
         TRLPintor::LarguraTexto(JustificarTexto(Texto, n, QStringLiteral("|"), QLatin1Char(' '), true), Fonte) < Largura)
    ++n;
  return JustificarTexto(Texto, std::max(0, n - 1), QStringLiteral("|"), QLatin1Char(' '), true);
}

TVOZaNFeDANFCeFortes::TVOZaNFeDANFCeFortes(QObject* AOwner) : TVOZaNFeDANFCEClass(AOwner) {
  FonteLinhaItem = QFont(QStringLiteral("Lucida Console"));
  FonteLinhaItem.setPointSize(7);
}

// LarguraBobina is in pixels, while the report takes its paper size in millimetres.
int TVOZaNFeDANFCeFortes::LarguraPapelMM() const { return int(std::nearbyint(LarguraBobina / kRLPixelsPorMM)); }

// A document passed in wins; otherwise the first one loaded in the component is taken. Only the
// pointer is kept, so the document must stay alive until the output is finished.
void TVOZaNFeDANFCeFortes::DefinirNFe(TNFe* NFE) {
  if (NFE) {
    fpNFe = NFE;
    return;
  }
  TVOZaNFe* nfe = NFeComponente();
  if (!nfe) throw EVOZaNFeException(QStringLiteral("Componente VOZaNFe não atribuído"));
  fpNFe = &nfe->NotasFiscais().Items(0).NFe();
}

// The title also names the output file. ExecutarRelatorio drops any folder and the text after the
// last dot, so "123-nfe.xml" becomes "123-nfe.pdf", and a NomeDocumento of "recibo.1" becomes
// "recibo.pdf".
QString TVOZaNFeDANFCeFortes::TituloTrabalho(bool Cancelamento) const {
  if (!NomeDocumento.isEmpty()) return NomeDocumento;
  return SomenteNumeros(fpNFe ? fpNFe->infNFe.ID : QString()) + (Cancelamento ? QStringLiteral("-cancelado") : QString()) +
         QStringLiteral("-nfe.xml");
}

QString TVOZaNFeDANFCeFortes::TextoQRCode() const {
  const TNFe& n = *fpNFe;
  // The QR text already in the document wins, since it belongs to the XML as issued. Only without
  // it is the address built, and that needs the component.
  if (!n.infNFeSupl.qrCode.trimmed().isEmpty()) return n.infNFeSupl.qrCode;
  TVOZaNFe* nfe = NFeComponente();
  if (!nfe) throw EVOZaNFeException(QStringLiteral("Componente VOZaNFe não atribuído"));
  // A foreign identification takes precedence over the CNPJ or CPF, as it does in the consumer
  // line of both layouts.
  const QString dest = !n.Dest.idEstrangeiro.isEmpty() ? n.Dest.idEstrangeiro : SomenteNumeros(n.Dest.CNPJCPF);
  return nfe->GetURLQRCode(n.Ide.cUF, n.Ide.tpAmb, SomenteNumeros(n.infNFe.ID), dest, n.Ide.dEmi,
                           n.Total.ICMSTot.vNF, n.Total.ICMSTot.vICMS, n.signature.DigestValue, n.infNFe.Versao());
}

QString TVOZaNFeDANFCeFortes::EnderecoConsultaChave() const {
  const TNFe& n = *fpNFe;
  if (!n.infNFeSupl.urlChave.isEmpty()) return n.infNFeSupl.urlChave;
  TVOZaNFe* nfe = NFeComponente();
  // Without a component the address is left empty and the receipt still prints, whereas
  // TextoQRCode raises an exception in that case.
  return nfe ? nfe->GetURLConsultaNFCe(n.Ide.cUF, n.Ide.tpAmb, n.infNFe.Versao()) : QString();
}

// This and the print methods below differ only in the three arguments: cancellation layout,
// summary without items, and output. DefinirNFe goes first because the title and every band read
// fpNFe.
void TVOZaNFeDANFCeFortes::ImprimirDANFE(TNFe* NFE) {
  DefinirNFe(NFE);
  ExecutarRelatorio(false, false, fiNenhum);
}
void TVOZaNFeDANFCeFortes::ImprimirDANFEResumido(TNFe* NFE) {
  DefinirNFe(NFE);
  ExecutarRelatorio(false, true, fiNenhum);
}
void TVOZaNFeDANFCeFortes::ImprimirDANFEPDF(TNFe* NFE) {
  DefinirNFe(NFE);
  ExecutarRelatorio(false, false, fiPDF);
}
void TVOZaNFeDANFCeFortes::ImprimirDANFEResumidoPDF(TNFe* NFE) {
  DefinirNFe(NFE);
  ExecutarRelatorio(false, true, fiPDF);
}
void TVOZaNFeDANFCeFortes::ImprimirDANFECancelado(TNFe* NFE) {
  DefinirNFe(NFE);
  ExecutarRelatorio(true, false, fiNenhum);
}
// An event is printed with the cancellation layout, whatever the event is.
void TVOZaNFeDANFCeFortes::ImprimirEVENTO(TNFe* NFE) { ImprimirDANFECancelado(NFE); }
void TVOZaNFeDANFCeFortes::ImprimirEVENTOPDF(TNFe* NFE) {
  DefinirNFe(NFE);
  ExecutarRelatorio(true, false, fiPDF);
}

void TVOZaNFeDANFCeFortes::ImprimirDANFEHTML(TNFe* NFE) {
  DefinirNFe(NFE);
  ExecutarRelatorio(false, false, fiHTML);
}

// Common path of all outputs. The report is local, so everything its bands refer to is used before
// this method returns.
void TVOZaNFeDANFCeFortes::ExecutarRelatorio(bool Cancelamento, bool Resumido, TVOZaNFeDANFCeFiltro Filtro) {
  TRLReport r;
  // A count of zero or less leaves the report's own number of copies.
  if (NumCopias() > 0 && r.Copias != NumCopias()) r.Copias = NumCopias();
  if (!Impressora.isEmpty()) r.Impressora = Impressora;
  r.Titulo = TituloTrabalho(Cancelamento);
  r.MostrarProgresso = MostraStatus;
  // The printer dialog is shown only when there is neither a preview nor a named printer to decide
  // for the user.
  r.MostrarDialogo = !MostraPreview && Impressora.isEmpty();
  // A failure while the receipt is laid out writes nothing and leaves no
  // name of this receipt behind.
  if (Filtro == fiPDF) fArquivoPDF.clear();
  // With ImprimeItens off, the full receipt is laid out as the summary too.
  MontarRelatorio(r, Cancelamento, Resumido || !ImprimeItens);
  if (Filtro == fiNenhum) {
    if (MostraPreview) r.Visualizar();
    else r.Imprimir();
    return;
  }
  if (Filtro != fiPDF && Filtro != fiHTML) return;
  const QList<TRLPaginaPreparada> paginas = r.Preparar();
  if (Filtro == fiHTML) {
    // The page takes the roll's width in pixels when it is set, and is converted from millimetres
    // otherwise. The height comes from the first page, or is 1 when there is none, so the document
    // never starts with an empty size.
    const double largura = r.LarguraPixels > 0 ? r.LarguraPixels : r.PapelMM.width() * kRLPixelsPorMM;
    const double altura = paginas.isEmpty() ? 1 : paginas.first().PapelMM.height() * kRLPixelsPorMM;
    TDocumentoHTML html(QSizeF(largura, altura), r.Titulo);
    {
      // The inner block ends the painter before html.Conteudo() is read; until then the drawing is
      // not complete.
      QPainter pintor(&html);
      for (int i = 0; i < paginas.size(); ++i) {
        // A page is opened between pages and not before the first, which the document already has.
        if (i > 0) html.NovaPagina();
        TRLReport::Desenhar(pintor, paginas[i]);
      }
    }
    const QString arquivo = PastaComBarra(PathPDF()) + QFileInfo(r.Titulo).completeBaseName() + QStringLiteral(".html");
    GravarArquivoInteiro(arquivo, html.Conteudo());
    // The HTML file's name is kept in the same field as a PDF's, so callers read both from there.
    fArquivoPDF = arquivo;
    return;
  }
  TRLPDFFilter pdf;
  pdf.ShowProgress = MostraStatus;
  pdf.Titulo = r.Titulo;
  pdf.Autor = Sistema;
  pdf.FileName = PastaComBarra(PathPDF()) + QFileInfo(r.Titulo).completeBaseName() + QStringLiteral(".pdf");
  pdf.FilterPages(paginas);
  // Set after the pages are written, so a failure in the filter leaves the field empty.
  fArquivoPDF = pdf.FileName;
}

void TVOZaNFeDANFCeFortes::MontarRelatorio(TRLReport& r, bool Cancelamento, bool Resumido) {
  // Both layouts dereference fpNFe without a test of their own and rely on this one.
  if (!fpNFe) throw EVOZaNFeException(QStringLiteral("Componente VOZaNFe não atribuído"));
  r.LarguraPixels = LarguraBobina;
  r.MargemEsquerda = MargemEsquerda;
  r.MargemDireita = MargemDireita;
  r.MargemSuperior = MargemSuperior;
  r.MargemInferior = MargemInferior;
  // The 297 is only a nominal height: with AlturaIlimitada set, the receipt's length follows its
  // content.
  r.PapelMM = QSizeF(LarguraPapelMM(), 297);
  r.AlturaIlimitada = true;
  if (Cancelamento) MontarCancelamento(r);
  else MontarVenda(r, Resumido);
}

// Adds the bands of the sale receipt. The painters run after this method has returned, which is
// why they copy the local texts, the QR picture and the logo; n is taken by reference because it
// stands for the document itself.
void TVOZaNFeDANFCeFortes::MontarVenda(TRLReport& r, bool Resumido) {
  const TNFe& n = *fpNFe;
  const auto& tot = n.Total.ICMSTot;
  const bool lateral = ImprimeQRCodeLateral;
  const bool homologacao = n.Ide.tpAmb == taHomologacao;
  const bool semProtocolo = n.procNFe.nProt.trimmed().isEmpty();
  // Pending contingency means a contingency emission that still has no protocol. Once the protocol
  // arrives, the "Pendente de Autorização" lines disappear although tpEmis stays the same.
  const bool contingencia = n.Ide.tpEmis != teNormal && semProtocolo;

  // The QR picture is made before any band: a text it cannot hold stops the receipt here.
  QImage qr;
  PintarQRCode(TextoQRCode(), qr, qrUTF8NoBOM);
  QImage logo;
  const bool comLogo = TDFeReportFortes::CarregarLogo(logo, Logo);

  // Consumer texts.
  QString consumidor, nomeConsumidor;
  const QString doc = n.Dest.CNPJCPF.trimmed();
  // The consumer is unidentified only when both the foreign identification and the CNPJ/CPF are
  // empty; the name is then not printed either. Among documents, more than 11 characters means a
  // CNPJ and anything shorter a CPF.
  if (n.Dest.idEstrangeiro.isEmpty() && doc.isEmpty()) {
    consumidor = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
  } else {
    if (!n.Dest.idEstrangeiro.isEmpty())
      consumidor = QStringLiteral("CONSUMIDOR Id. Estrangeiro: ") + n.Dest.idEstrangeiro;
    else if (doc.size() > 11)
      consumidor = QStringLiteral("CONSUMIDOR CNPJ: ") + FormatarCNPJ(doc);
    else
      consumidor = QStringLiteral("CONSUMIDOR CPF: ") + FormatarCPF(doc);
    if (!n.Dest.xNome.trimmed().isEmpty()) nomeConsumidor = n.Dest.xNome;
  }
  const QString endereco = EnderecoConsumidor(n).trimmed().isEmpty() ? QString() : EnderecoConsumidor(n);
  const QString protocolo = semProtocolo ? QString() : QStringLiteral("Protocolo de Autorização: ") + n.procNFe.nProt;
  const QString dataAutorizacao = semProtocolo || !n.procNFe.dhRecbto.isValid()
                                      ? QString()
                                      : QStringLiteral("Data de Autorização ") + DataHoraDANFCe(n.procNFe.dhRecbto);
  // The copy is named only while there is no protocol. The leading blank lets it be appended
  // straight to the date in linhaNumero; the side layout trims it.
  const QString via = semProtocolo
                          ? QStringLiteral(" Via ") + (ViaConsumidor ? QStringLiteral("Consumidor") : QStringLiteral("Empresa"))
                          : QString();
  // The trailing blanks here and in the series serve the joined line: number 123 and series 1 give
  // "NFC-e nº 000000123 Série 001 " before the date.
  const QString numero = QStringLiteral("NFC-e nº ") + NumeroComZeros(n.Ide.nNF, 9) + QLatin1Char(' ');
  const QString serie = QStringLiteral("Série ") + NumeroComZeros(n.Ide.serie, 3) + QLatin1Char(' ');
  const QStringList linhasContingencia =
      contingencia ? QStringList{QStringLiteral("EMITIDA EM CONTINGÊNCIA"), QStringLiteral("Pendente de Autorização")}
                   : QStringList{};
  const QStringList linhasHomologacao =
      homologacao ? QStringList{QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO"), QStringLiteral("SEM VALOR FISCAL")}
                  : QStringList{};

  // Emitter (logo, trade name, name, address).
  r.AdicionarBanda(QStringLiteral("rlbDadosCliche"), btTitulo, [=, &n, this](TRLPintor& p, int) {
    const Qt::Alignment al = comLogo ? Qt::AlignLeft : Qt::AlignHCenter;
    double x = 0;
    double largura = p.Largura();
    // An expanded logo keeps its own width up to the width of the receipt, and its height follows
    // in proportion: 400 x 200 on a width of 280 becomes 280 x 140. Otherwise the configured size
    // is used. The max with 1 prevents a division by zero.
    const double w = ExpandeLogoMarca && comLogo ? std::min<double>(logo.width(), p.Largura()) : TamanhoLogoWidth;
    const double h = ExpandeLogoMarca && comLogo ? logo.height() * (w / std::max(1, logo.width())) : TamanhoLogoHeight;
    // Beside the logo the texts start at the top, 2 pixels to its right, and lose that width. With
    // a centred logo they start 2 pixels below it and keep the full width.
    if (comLogo && ImprimeLogoLateral) {
      p.Imagem(QRectF(0, 0, w, h), logo);
      x = w + 2;
      largura = p.Largura() - x;
    } else if (comLogo) {
      p.Imagem(QRectF((p.Largura() - w) / 2, 0, w, h), logo);
      p.Y = h + 2;
    }
    if (ImprimeNomeFantasia) p.Memo(n.Emit.xFant, Fonte(12, true), al, x, largura);
    p.Memo(QStringLiteral("CNPJ: ") + FormatarCNPJ(n.Emit.CNPJCPF) + QLatin1Char(' ') + n.Emit.xNome, Fonte(9), al, x,
           largura);
    p.Memo(MontarEnderecoEmitente(n), Fonte(9), al, x, largura);
  });
  r.AdicionarBanda(QStringLiteral("rlbMsgDANFe"), btTitulo, [](TRLPintor& p, int) {
    p.Memo(QStringLiteral("DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR ELETRÔNICA"), Fonte(7, true), Qt::AlignHCenter);
  });
  {
    TRLBand& b = r.AdicionarBanda(QStringLiteral("rlbMsgContingencia"), btTitulo, [=, &n](TRLPintor& p, int) {
      for (const QString& l : linhasHomologacao + linhasContingencia) p.Memo(l, Fonte(9, true), Qt::AlignHCenter);
      // The grey background is added after the lines, because only then is its height known, but
      // placed first in the list so that it lies behind them.
      p.Itens().prepend(TRLItem{.Area = QRectF(0, 0, p.Largura(), p.Y), .Cor = QColor(Qt::lightGray), .Tipo = TRLItem::itFundo});
    });
    b.Visivel = n.Ide.tpEmis != teNormal || homologacao;
  }
  if (!Resumido) {
    r.AdicionarBanda(QStringLiteral("rlbLegenda"), btCabecalhoColuna, [](TRLPintor& p, int) {
      const QFont f = Fonte(9, true);
      // The 10 pixels kept back are the same as in the item lines, so the headings are spread over
      // the same width as the values.
      p.Rotulo(JustificarNaLargura(QStringLiteral("#|Cód|Descrição|Qtd|Un|Vl Unit.|Vl Total"), p.Largura() - 10, f), f,
               Qt::AlignRight);
    });
    const int itens = n.Det.Count();
    // Four detail bands share this loop: the item, its discount, its surcharge and a closing gap.
    // The first three have one record per item and use the same index; the gap has a single record
    // of fixed height and needs no painter.
    for (int parte = 0; parte < 4; ++parte) {
      static const char* const nomes[] = {"rlbDetItem", "rlbDescItem", "rlbOutroItem", "rlbGap"};
      TRLBand& b = r.AdicionarBanda(QString::fromLatin1(nomes[parte]), btDetalhe, nullptr);
      b.Registros = [itens, parte] { return parte == 3 ? 1 : itens; };
      if (parte == 3) {
        b.Altura = 2;
        continue;
      }
      // Returning false leaves the band out for that item, so discount and surcharge lines take
      // paper only for items that have them.
      b.AntesImprimir = [=, &n, this](int i) {
        const auto& prod = n.Det[i].Prod;
        const Currency acrescimo = prod.vFrete + prod.vSeg + prod.vOutro;
        if (parte == 1) return ImprimeDescAcrescItem && prod.vDesc > Currency();
        if (parte == 2) return ImprimeDescAcrescItem && acrescimo > Currency();
        return true;
      };
      b.Pintar = [=, &n, this](TRLPintor& p, int i) {
        const auto& det = n.Det[i];
        const auto& prod = det.Prod;
        const Currency acrescimo = prod.vFrete + prod.vSeg + prod.vOutro;
        // Net value of the item: a product value of 100 with freight of 5 and a discount of 10
        // gives 95.
        const QString liquido = ValorDANFCe(acrescimo + prod.vProd - prod.vDesc);
        const QFont f = FonteLinhaItem;
        if (parte == 1) {
          p.Par(QStringLiteral("Desconto"), ValorDANFCe(prod.vDesc, QStringLiteral("-,0.00")), f);
          // The net value must appear once per item. With a surcharge it is left to the next band,
          // which prints it after both adjustments; without one it is printed here.
          if (acrescimo <= Currency()) p.Par(QStringLiteral("Valor Líquido"), liquido, f);
          return;
        }
        if (parte == 2) {
          p.Par(QStringLiteral("Acréscimo"), ValorDANFCe(acrescimo, QStringLiteral("+,0.00")), f);
          p.Par(QStringLiteral("Valor Líquido"), liquido, f);
          return;
        }
        const QString inicio = NumeroComZeros(prod.nItem, 3) + QLatin1Char(' ') + ManterCodigo(prod.cEAN, prod.cProd) +
                               QLatin1Char(' ');
        const double largura = p.Largura() - 10;
        if (ImprimeEmUmaLinha) {
          const QString modelo = inicio + QStringLiteral("[DesProd] ") + FormatarQuantidade(prod.qCom.ToDouble(), false) +
                                 QLatin1Char(' ') + prod.uCom.trimmed() + QStringLiteral(" X ") +
                                 FormatarValorUnitario(prod.vUnCom) + QLatin1Char(' ') + ValorDANFCe(prod.vProd);
          const QString desc = prod.xProd.trimmed();
          QString linha;
          // One-line mode lengthens the description until the whole line reaches the width. Unlike
          // JustificarNaLargura, it keeps the first line that reaches the width instead of the one
          // before, and the 10 pixels kept back leave room for that. If no length up to 399 is
          // enough, the last line tried is printed.
          for (int k = 10; k < 400; ++k) {
            linha = QString(modelo).replace(QStringLiteral("[DesProd]"), CompletarDireita(desc, k, QLatin1Char(' ')));
            if (TRLPintor::LarguraTexto(linha, f) >= largura) break;
          }
          p.Memo(linha, f, Qt::AlignRight);
          return;
        }
        // In the two-line mode the description, with any additional text, may wrap freely;
        // quantity, unit price and total go on a line of their own, spread over the width.
        QString primeira = inicio + prod.xProd.trimmed();
        const QString adicional = ManterinfAdProd(n, i);
        if (!adicional.trimmed().isEmpty()) primeira += adicional;
        p.Memo(primeira, f, Qt::AlignLeft);
        p.Memo(JustificarNaLargura(FormatarQuantidade(prod.qCom.ToDouble(), false) + QLatin1Char('|') +
                                       prod.uCom.trimmed() + QStringLiteral(" X ") + FormatarValorUnitario(prod.vUnCom) +
                                       QLatin1Char('|') + ValorDANFCe(prod.vProd),
                                   largura, f),
               f, Qt::AlignRight);
      };
    }
  }
  const Currency acrescimos = tot.vFrete + tot.vSeg + tot.vOutro;
  r.AdicionarBanda(QStringLiteral("rlbTotal"), btSumario, [=, &n](TRLPintor& p, int) {
    p.Par(QStringLiteral("QTD. TOTAL DE ITENS"), NumeroComZeros(n.Det.Count(), 3), Fonte(9, true));
    // Products and services are added before discounts and surcharges. The amount to pay, taken
    // from vNF and not calculated here, is printed only when one of them exists: 100, +5 and -10
    // are followed by a vNF of 95.
    p.Par(QStringLiteral("VALOR TOTAL R$"), ValorDANFCe(tot.vProd + n.Total.ISSQNtot.vServ), Fonte(9, true));
    if (acrescimos > Currency()) p.Par(QStringLiteral("Acréscimos R$"), QLatin1Char('+') + ValorDANFCe(acrescimos), Fonte(9));
    if (tot.vDesc > Currency()) p.Par(QStringLiteral("Descontos R$"), QLatin1Char('-') + ValorDANFCe(tot.vDesc), Fonte(9));
    if (acrescimos > Currency() || tot.vDesc > Currency())
      p.Par(QStringLiteral("VALOR A PAGAR R$"), ValorDANFCe(tot.vNF), Fonte(9, true));
  });
  // The change in the document wins; the component's own vTroco is used only when the document has
  // zero.
  const Currency troco = n.pag.vTroco != Currency() ? n.pag.vTroco : vTroco;
  r.AdicionarBanda(QStringLiteral("rlbPagamento"), btSumario, [=, &n, this](TRLPintor& p, int) {
    p.Par(QStringLiteral("FORMA DE PAGAMENTO"), QStringLiteral("Valor Pago"), Fonte(9, true));
    for (int i = 0; i < n.pag.Count(); ++i) p.Par(ManterDescricaoPagamentos(n.pag[i]), ValorDANFCe(n.pag[i].vPag), Fonte(9));
    if (troco > Currency()) p.Par(QStringLiteral("Troco R$"), ValorDANFCe(troco), Fonte(9));
  });
  // Looked up once here, so the painter needs no access to the component for it.
  const QString consulta = EnderecoConsultaChave();
  r.AdicionarBanda(QStringLiteral("rlbChaveDeAcesso"), btSumario, [=, &n](TRLPintor& p, int) {
    p.Memo(QStringLiteral("Consulte pela Chave de Acesso em"), Fonte(9, true), Qt::AlignHCenter);
    p.Rotulo(consulta, AjustarFonteAoTexto(consulta, Fonte(13), p.Largura(), 5), Qt::AlignHCenter);
    // A normal emission with no status from the authority shows a red warning in place of the key.
    // A contingency receipt shows its key even before it is sent, as the consumer needs it for the
    // later query.
    if (n.Ide.tpEmis == teNormal && n.procNFe.cStat == 0)
      p.Memo(QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ"), Fonte(9, true), Qt::AlignHCenter, 0, -1, Qt::red);
    else
      p.Memo(FormatarChaveAcesso(SomenteNumeros(n.infNFe.ID)), Fonte(9), Qt::AlignHCenter);
  });
  const QString linhaNumero = numero + serie + DataHoraDANFCe(n.Ide.dEmi) + via;
  // Shared by the two layouts, which pass their own left edge and font size. The band painters
  // copy this closure, since they outlive this call.
  const auto textosConsumidor = [=, &n](TRLPintor& p, double x, int px) {
    p.Memo(consumidor, Fonte(px, true), Qt::AlignHCenter, x);
    p.Memo(nomeConsumidor, Fonte(px), Qt::AlignHCenter, x);
    p.Memo(endereco, Fonte(px), Qt::AlignHCenter, x);
  };
  if (!lateral) {
    r.AdicionarBanda(QStringLiteral("rlbConsumidor"), btSumario, [=, &n](TRLPintor& p, int) {
      textosConsumidor(p, 0, 9);
      p.Memo(linhaNumero, Fonte(9, true), Qt::AlignHCenter);
      p.Memo(protocolo, Fonte(9), Qt::AlignHCenter);
      p.Memo(dataAutorizacao, Fonte(9), Qt::AlignHCenter);
      for (const QString& l : linhasContingencia) p.Memo(l, Fonte(9, true), Qt::AlignHCenter);
    });
  }
  r.AdicionarBanda(QStringLiteral("rlbMensagemFiscal"), btSumario, [=, &n, this](TRLPintor& p, int) {
    if (Cancelada) p.Memo(QStringLiteral("NFC-e CANCELADA"), Fonte(9, true), Qt::AlignHCenter);
    // In the side layout these lines are printed next to the QR code instead, so here they would
    // appear twice.
    if (!lateral)
      for (const QString& l : linhasHomologacao) p.Memo(l, Fonte(9, true), Qt::AlignHCenter);
  });
  if (!lateral) {
    r.AdicionarBanda(QStringLiteral("rlbQRCode"), btSumario, [=, &n](TRLPintor& p, int) {
      const double lado = 137;
      p.Imagem(QRectF((p.Largura() - lado) / 2, 2, lado, lado), qr);
      // The code is 137 pixels high and starts at 2, so an end at 141 leaves 2 pixels free below
      // it.
      p.Y = lado + 4;
    });
  } else {
    r.AdicionarBanda(QStringLiteral("rlbQRLateral"), btSumario, [=, &n](TRLPintor& p, int) {
      const double lado = 120;
      p.Imagem(QRectF(0, 0, lado, lado), qr);
      // The text column starts 24 pixels after the right edge of the code. Changing the size of
      // the code means moving this edge too.
      const double x = 144;
      textosConsumidor(p, x, 8);
      p.Memo(numero, Fonte(8, true), Qt::AlignLeft, x);
      p.Memo(serie, Fonte(8, true), Qt::AlignLeft, x);
      p.Memo(DataHoraDANFCe(n.Ide.dEmi), Fonte(8), Qt::AlignLeft, x);
      p.Memo(via.trimmed(), Fonte(8), Qt::AlignLeft, x);
      p.Memo(protocolo, Fonte(8), Qt::AlignLeft, x);
      p.Memo(dataAutorizacao, Fonte(8), Qt::AlignLeft, x);
      for (const QString& l : linhasContingencia + linhasHomologacao) p.Memo(l, Fonte(8, true), Qt::AlignLeft, x);
      // The band ends below the taller of the two columns; with only a few lines of text the next
      // band would otherwise run over the code.
      p.Y = std::max(p.Y, lado);
    });
  }
  // Footer: taxpayer notes, approximate taxes, the credit line, the end gap.
  QStringList notas;
  // Each taxpayer note becomes "field: text", and its semicolons become line breaks. These notes
  // go before the complementary information.
  for (int i = 0; i < n.InfAdic.obsCont.Count(); ++i)
    notas << Linhas(n.InfAdic.obsCont[i].xCampo + QStringLiteral(": ") + n.InfAdic.obsCont[i].xTexto);
  if (!n.InfAdic.infCpl.isEmpty()) notas << Linhas(n.InfAdic.infCpl);
  QString tributos;
  const Currency separados = vTribFed + vTribEst + vTribMun;
  // The separate form needs at least one of the three values set in the component. If they add up
  // to zero, this mode falls through to the document's total, so with vTotTrib at 12 the total
  // line is printed. With no taxes to show, the text stays empty.
  if (ImprimeTributos == trbSeparadamente && separados > Currency())
    tributos = QStringLiteral("Tributos Incidentes Lei Federal 12.741/12 - Total R$ %1 Federal R$ %2 Estadual R$ %3 "
                              "Municipal R$ %4")
                   .arg(ValorDANFCe(separados), ValorDANFCe(vTribFed), ValorDANFCe(vTribEst), ValorDANFCe(vTribMun));
  else if (ImprimeTributos != trbNenhum && tot.vTotTrib > Currency())
    tributos = QStringLiteral("Tributos Totais Incidentes(Lei Federal 12.741/12): R$ %1").arg(ValorDANFCe(tot.vTotTrib));
  const QString sistema = Sistema.isEmpty() ? QStringLiteral("Tarv PDV") : Sistema + QString(8, QLatin1Char(' '));
  r.AdicionarBanda(QStringLiteral("rlbRodape"), btSumario, [=, &n, this](TRLPintor& p, int) {
    for (const QString& l : notas) p.Memo(l, Fonte(8), Qt::AlignLeft);
    p.Memo(tributos, Fonte(8), Qt::AlignHCenter);
    p.Memo(sistema, Fonte(8, true, true), Qt::AlignRight);
    p.Espaco(EspacoFinal);
  });
}

// Adds the bands of the cancellation receipt, which has no items, totals or payments. As in the
// sale, the QR picture is made before any band, so a failure there comes before anything is laid
// out.
void TVOZaNFeDANFCeFortes::MontarCancelamento(TRLReport& r) {
  const TNFe& n = *fpNFe;
  QImage qr;
  PintarQRCode(TextoQRCode(), qr, qrUTF8NoBOM);
  const auto regua = [](TRLPintor& p) {
    p.Linha(QPointF(0, p.Y + 2), QPointF(p.Largura(), p.Y + 2));
    p.Espaco(5);
  };
  r.AdicionarBanda(QStringLiteral("RLBand11"), btTitulo, [=, &n](TRLPintor& p, int) {
    p.Memo(n.Emit.xFant, Fonte(15, true), Qt::AlignHCenter);
    p.Memo(n.Emit.xNome, Fonte(9), Qt::AlignHCenter);
    p.Memo(MontarIdentificacaoEmitente(n), Fonte(9), Qt::AlignHCenter);
    p.Memo(MontarEnderecoEmitente(n), Fonte(9), Qt::AlignHCenter);
    regua(p);
  });
  r.AdicionarBanda(QStringLiteral("RLBand10"), btTitulo, [](TRLPintor& p, int) {
    for (const char* t : {"DANFE NFC-e - Documento Auxiliar", "DOCUMENTO CANCELADO",
                          "da Nota Fiscal Eletrônica para Consumidor Final"})
      p.Memo(QString::fromUtf8(t), Fonte(11, true), Qt::AlignHCenter);
  });
  r.AdicionarBanda(QStringLiteral("RLBand12"), btTitulo, [=, &n](TRLPintor& p, int) { regua(p); });
  // The whole band is skipped without complementary information, so its heading never stands
  // alone. The obsCont notes are not printed in this layout.
  if (!n.InfAdic.infCpl.isEmpty()) {
    r.AdicionarBanda(QStringLiteral("rlbMensagemContribuinteCanc"), btSumario, [=, &n](TRLPintor& p, int) {
      regua(p);
      p.Memo(QStringLiteral("AREA DE MENSAGEM DE INTERESSE DO CONTRIBUINTE"), Fonte(8, true), Qt::AlignHCenter);
      p.Memo(Linhas(n.InfAdic.infCpl), Fonte(8), Qt::AlignLeft);
    });
  }
  const QString doc = n.Dest.CNPJCPF.trimmed();
  QString consumidor;
  // Same precedence as in the sale: the foreign identification, then nothing at all, then CPF up
  // to 11 characters and CNPJ above. Here the name follows on the same line.
  if (!n.Dest.idEstrangeiro.isEmpty())
    consumidor = QStringLiteral("CONSUMIDOR ID Estrangeiro: ") + n.Dest.idEstrangeiro + QLatin1Char(' ') + n.Dest.xNome;
  else if (doc.isEmpty())
    consumidor = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
  else if (doc.size() <= 11)
    consumidor = QStringLiteral("CONSUMIDOR CPF: ") + FormatarCPF(doc) + QLatin1Char(' ') + n.Dest.xNome;
  else
    consumidor = QStringLiteral("CONSUMIDOR CNPJ: ") + FormatarCNPJ(doc) + QLatin1Char(' ') + n.Dest.xNome;
  const QString endereco = EnderecoConsumidor(n).trimmed().isEmpty() ? QString() : EnderecoConsumidor(n);
  r.AdicionarBanda(QStringLiteral("rlbConsumidorCanc"), btSumario, [=, &n](TRLPintor& p, int) {
    regua(p);
    p.Memo(QStringLiteral("CONSUMIDOR"), Fonte(9, true), Qt::AlignHCenter);
    p.Memo(consumidor, Fonte(9), Qt::AlignHCenter);
    p.Memo(endereco, Fonte(9), Qt::AlignHCenter);
  });
  const QString consulta = EnderecoConsultaChave();
  r.AdicionarBanda(QStringLiteral("rlbMensagemFiscalCanc"), btSumario, [=, &n, this](TRLPintor& p, int) {
    regua(p);
    // Only one of the two notices is printed and the test environment wins. The contingency notice
    // depends on tpEmis alone, so it stays even when the document has a protocol.
    if (n.Ide.tpAmb == taHomologacao)
      p.Memo(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), Fonte(9, true), Qt::AlignHCenter);
    else if (n.Ide.tpEmis != teNormal)
      p.Memo(QStringLiteral("EMITIDA EM CONTINGÊNCIA"), Fonte(9, true), Qt::AlignHCenter);
    p.Memo(QStringLiteral("Número ") + NumeroComZeros(n.Ide.nNF, 9) + QStringLiteral(" - ") + QStringLiteral("Série ") +
               NumeroComZeros(n.Ide.serie, 3),
           Fonte(9), Qt::AlignHCenter);
    p.Memo(QStringLiteral("Emissão ") + DataHoraDANFCe(n.Ide.dEmi) + QStringLiteral(" - ") + QStringLiteral("Via ") +
               (ViaConsumidor ? QStringLiteral("Consumidor") : QStringLiteral("Estabelecimento")),
           Fonte(9), Qt::AlignHCenter);
    regua(p);
    const QString t = QStringLiteral("Consulte pela Chave de Acesso em ") + consulta;
    p.Rotulo(t, AjustarFonteAoTexto(t, Fonte(9), p.Largura(), 5), Qt::AlignHCenter);
    p.Memo(QStringLiteral("CHAVE DE ACESSO"), Fonte(9, true), Qt::AlignHCenter);
    // The status alone decides here: without one the warning replaces the key, in contingency as
    // well, unlike in the sale receipt.
    if (n.procNFe.cStat == 0)
      p.Memo(QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ"), Fonte(9, true), Qt::AlignHCenter, 0, -1, Qt::red);
    else
      p.Memo(FormatarChaveAcesso(SomenteNumeros(n.infNFe.ID)), Fonte(9), Qt::AlignHCenter);
    if (Cancelada) p.Memo(QStringLiteral("NFC-e CANCELADA"), Fonte(9, true), Qt::AlignHCenter);
  });
  const QString sistema = Sistema.isEmpty() ? QStringLiteral("Tarv PDV") : Sistema + QString(8, QLatin1Char(' '));
  r.AdicionarBanda(QStringLiteral("rlbRodapeCanc"), btSumario, [=, &n, this](TRLPintor& p, int) {
    regua(p);
    p.Memo(QStringLiteral("Consulta via leitor de QR Code"), Fonte(9, true), Qt::AlignHCenter);
    const double lado = 137;
    // Placed relative to Y, since the rule and the heading come before it in this band; the step
    // of 141 leaves 2 pixels above and below the code.
    p.Imagem(QRectF((p.Largura() - lado) / 2, p.Y + 2, lado, lado), qr);
    p.Y += lado + 4;
    p.Memo(QStringLiteral("Protocolo de Autorização: ") + n.procNFe.nProt + QLatin1Char(' ') +
               (n.procNFe.dhRecbto.isValid() ? DataHoraDANFCe(n.procNFe.dhRecbto) : QString()),
           Fonte(9), Qt::AlignHCenter);
    p.Memo(sistema, Fonte(8, true, true), Qt::AlignRight);
    p.Espaco(EspacoFinal);
  });
}
