/*
 * Turns each NF-e event of a batch into an A4 page, either shown, printed or saved as a PDF.
 * ImprimirEventos pairs every event with a note and calls the static Imprimir or SalvarPDF, which
 * build a form through the factory, attach the component, event and optional note, and run the
 * report. The layout's constructor only registers band lambdas; they read the form's text members
 * and visibility flags when drawn. The AntesImprimir hook therefore has to set those flags and
 * texts before the bands are drawn, and the pointers have to be attached before the report runs.
 */
#include "dfe/nfe/VOZaNFeDANFeEventoRL.h"

#include "dfe/VOZaDFeReportFortes.h"
#include "dfe/VOZaDFeUtil.h"
#include "voza/base/VOZaUtil.h"
#include "voza/base/VOZaValidador.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"

#include <QtCore/QFileInfo>

using pcnEventoNFe::TInfEventoCollectionItem;

namespace {

// An invalid date becomes empty text, so an event that has no registration date yet prints a blank
// cell.
QString DataHoraEvento(const QDateTime& dh) {
  return dh.isValid() ? FormatarDataHora(dh, QStringLiteral("DD/MM/YYYY hh:nn:ss")) : QString();
}

// Every value other than taProducao takes the "no fiscal value" text.
QString Ambiente(TpcnTipoAmbiente t) {
  return t == taProducao ? QStringLiteral("PRODUÇÃO") : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL");
}

}  // namespace

TfrlDANFeEventoRL::TfrlDANFeEventoRL() {
  RLEvento.PapelMM = QSizeF(210, 297);
  RLEvento.CaptionPreview = QStringLiteral("DANFe");
  // The virtual call is resolved when the hook runs, not here, so it reaches the derived layout's
  // override although the base constructor installs it. The captured pointer stays valid because
  // the report is a member of the form and the form cannot be copied.
  RLEvento.AntesImprimir = [this](TRLReport&) { AntesImprimir(); };
}

void TfrlDANFeEventoRL::Imprimir(const TFabrica& AFormulario, TVOZaNFeDANFeRL& ADANFe,
                                 TInfEventoCollectionItem& FEventoNFe, TNFe* ANFe) {
  // The form lives only for this call and is destroyed with its report on return. The component,
  // event and note are borrowed, so the caller has to keep them alive until then.
  std::unique_ptr<TfrlDANFeEventoRL> f = AFormulario();
  // Both pointers must be set before the report runs: the portrait layout dereferences them
  // unchecked. Only fpNFe may stay null, which hides the issuer and recipient bands.
  f->fpDANFe = &ADANFe;
  f->fpEventoNFe = &FEventoNFe;
  TDFeReportFortes::AjustarReport(f->RLEvento, ADANFe);
  if (ANFe) f->fpNFe = ANFe;
  if (ADANFe.MostraPreview) f->RLEvento.Visualizar();
  else f->RLEvento.Imprimir();
}

void TfrlDANFeEventoRL::SalvarPDF(const TFabrica& AFormulario, TVOZaNFeDANFeRL& ADANFe,
                                  TInfEventoCollectionItem& FEventoNFe, const QString& AFile, TNFe* ANFe) {
  std::unique_ptr<TfrlDANFeEventoRL> f = AFormulario();
  f->fpDANFe = &ADANFe;
  f->fpEventoNFe = &FEventoNFe;
  TDFeReportFortes::AjustarReport(f->RLEvento, ADANFe);
  TDFeReportFortes::AjustarFiltroPDF(f->RLPDFFilter1, ADANFe, AFile);
  // Without a note, the title and keywords are left as AjustarFiltroPDF set them.
  if (ANFe) {
    f->fpNFe = ANFe;
    // A double holds whole numbers exactly up to 2^53, so the conversion loses no digit of a
    // nine-digit note number.
    const QString numero = FormatarValorBR(double(ANFe->Ide.nNF), QStringLiteral("000,000,000"));
    f->RLPDFFilter1.Titulo = QStringLiteral("Evento - Nota fiscal nº ") + numero;
    f->RLPDFFilter1.PalavrasChave =
        QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ") +
        FormatarData(ANFe->Ide.dEmi, QStringLiteral("DD/MM/YYYY")) + QStringLiteral("; Destinatário: ") +
        ANFe->Dest.xNome + QStringLiteral("; CNPJ: ") + ANFe->Dest.CNPJCPF + QStringLiteral("; Valor total: ") +
        FormatarValorBR(ANFe->Total.ICMSTot.vNF.ToDouble(), QStringLiteral(",0.00"));
  }
  // The filter must be fully configured by now, because this call lays out the pages and passes
  // them straight to it.
  f->RLPDFFilter1.FilterPages(f->RLEvento.Preparar());
}

// ---- portrait layout ----

TfrlDANFeEventoRLRetrato::TfrlDANFeEventoRLRetrato() {
  RLEvento.Titulo = QStringLiteral("Danfe Retrato ");
  // Starting margins only; ConfigurarLayout hands the report to AjustarMargem again when printing
  // begins.
  RLEvento.MargemSuperior = RLEvento.MargemInferior = RLEvento.MargemEsquerda = RLEvento.MargemDireita = 7;
  MontarBandas();
}

// With Valor set, the Negrito argument is ignored and the component's bold setting decides. For
// example, F(8, false, true) with a size adjustment of 1 and bold switched on gives 9-point bold,
// while F(6) gives 7-point regular. Before a component is attached, the result is unadjusted Times
// New Roman.
QFont TfrlDANFeEventoRLRetrato::F(double Pontos, bool Negrito, bool Valor) const {
  const TFonte* fonte = fpDANFe ? &fpDANFe->Fonte() : nullptr;
  QFont f(fonte ? fonte->Familia() : QStringLiteral("Times New Roman"));
  f.setPointSizeF(Pontos + (fonte ? fonte->AjusteTamanho() : 0));
  f.setBold(Valor ? (fonte && fonte->Negrito) : Negrito);
  return f;
}

void TfrlDANFeEventoRLRetrato::AntesImprimir() {
  ConfigurarLayout();
  PreencherDados();
}

void TfrlDANFeEventoRLRetrato::ConfigurarLayout() {
  TDFeReportFortes::AjustarMargem(RLEvento, *fpDANFe);
  // PreencherDados fills the two parties under this same condition, so the bands never print with
  // unfilled data.
  rlbEmitenteVisivel = rlbDestinatarioVisivel = fpNFe != nullptr;
  // Each case sets only the flags that matter to it; the others keep their initial value, which is
  // true. Since Criar makes a new form for each event, no flag carries over from the previous one.
  switch (fpEventoNFe->InfEvento.tpEvento) {
    case teCCe:
      rlbJustificativaVisivel = false;
      rlbCondUsoVisivel = rllCorrecaoVisivel = rlbCorrecaoVisivel = true;
      break;
    case teCancelamento:
    case teManifDestConfirmacao:
    case teManifDestCiencia:
    case teManifDestDesconhecimento:
    case teManifDestOperNaoRealizada:
    case teCancSubst:
      rlbJustificativaVisivel = true;
      // rllCorrecaoVisivel can be left alone here: it is read only inside the rlbCondUso band,
      // which is hidden.
      rlbCondUsoVisivel = rlbCorrecaoVisivel = false;
      break;
    case teEPECNFe:
      // EPEC borrows the terms-of-use band for the note's recipient and values. That band also
      // draws the "CORREÇÃO" heading at its end, so the heading has to be switched off separately.
      rlbJustificativaVisivel = false;
      rlbCondUsoVisivel = true;
      rllCorrecaoVisivel = rlbCorrecaoVisivel = false;
      break;
    default:
      break;
  }
}

void TfrlDANFeEventoRLRetrato::PreencherDados() {
  const auto& ev = fpEventoNFe->InfEvento;
  const auto& ret = fpEventoNFe->RetInfEvento;
  TDFeReportFortes::CarregarLogo(rliLogo, fpDANFe->Logo);
  // The path must name an existing file, not a folder. Otherwise the image stays null and the
  // header band skips the watermark.
  if (!fpDANFe->MarcadAgua.isEmpty() && QFileInfo(fpDANFe->MarcadAgua).isFile()) rliMarcaDagua1.load(fpDANFe->MarcadAgua);

  // The fixed offsets below count digits only, so anything else must be stripped first. With the
  // key 4118 0678 3935 9200 0146 5589 0000 0006 0410 2819 0697, offset 20 gives model 55, offset
  // 22 series 890 and offset 25 the number 000.000.604. A key that is too short yields empty
  // pieces, as mid() does not fail past the end.
  const QString chave = SomenteNumeros(ev.chNFe);
  rllModeloNF = chave.mid(20, 2);
  rllSerieNF = chave.mid(22, 3);
  rllNumNF = chave.mid(25, 3) + QLatin1Char('.') + chave.mid(28, 3) + QLatin1Char('.') + chave.mid(31, 3);
  // The key stores the year before the month, so the pieces are swapped: 1806 prints as 06/18.
  rllMesAnoEmissaoNF = chave.mid(4, 2) + QLatin1Char('/') + chave.mid(2, 2);
  rllChaveNFe = FormatarChaveAcesso(chave);
  rllCodigoBarras = chave;

  rllOrgao = QString::number(ev.cOrgao());
  rllAmbiente = Ambiente(ev.tpAmb);
  rllDataHoraEvento = DataHoraEvento(ev.dhEvento);
  rllEvento = ev.TipoEvento();
  rllDescrEvento = ev.DescEvento();
  rllSeqEvento = QString::number(ev.nSeqEvento);
  rllVersaoEvento = ev.versaoEvento;
  rllStatusEvento = QString::number(ret.cStat) + QStringLiteral(" - ") + ret.xMotivo;
  rllProtocoloEvento = ret.nProt;
  rllDataHoraRegistro = DataHoraEvento(ret.dhRegEvento);

  if (fpNFe) {
    const auto parte = [](TParte& p, const QString& nome, const QString& doc, const pcnNFe::TEnderecoNFe& e,
                          const QString& ie) {
      p.Nome = nome;
      p.CNPJ = FormatarCNPJouCPF(doc);
      // The complement brings its own leading space, so an address without one ends right after
      // the number: "Rua A, 10 Sala 2" or "Rua A, 10".
      p.Endereco = e.xLgr + QStringLiteral(", ") + e.nro + (e.xCpl.isEmpty() ? QString() : QLatin1Char(' ') + e.xCpl);
      p.Bairro = e.xBairro;
      p.CEP = FormatarCEP(e.CEP);
      p.Cidade = e.xMun;
      p.Fone = FormatarFone(e.fone);
      p.UF = e.UF;
      p.IE = ie;
    };
    parte(Emitente, fpNFe->Emit.xNome, fpNFe->Emit.CNPJCPF, fpNFe->Emit.EnderEmit, fpNFe->Emit.IE);
    parte(Destinatario, fpNFe->Dest.xNome, fpNFe->Dest.CNPJCPF, fpNFe->Dest.EnderDest, fpNFe->Dest.IE);
  }

  // A semicolon in the event's text stands for a line break. The copy is needed because replace()
  // changes the string in place. Empty pieces are kept: "a;;b" gives three lines, the middle one
  // blank.
  const auto linhas = [](const QString& t) {
    return QString(t).replace(QLatin1Char(';'), QLatin1Char('\n')).split(QLatin1Char('\n'));
  };
  switch (ev.tpEvento) {
    case teCCe: {
      rllTitulo = QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA");
      RLLabel21 = QStringLiteral("CONDIÇÕES DE USO");
      QString cond = QString(ev.detEvento.xCondUso()).replace(QLatin1Char(';'), QLatin1Char('\n'));
      // Moves the first numbered item onto its own line. For example, "com: I - x; II - y" ends up
      // as "com:", "I - x" and " II - y".
      cond.replace(QStringLiteral(": I"), QStringLiteral(":\nI"));
      rlmCondUso = cond.split(QLatin1Char('\n'));
      rlmCorrecao = linhas(ev.detEvento.xCorrecao);
      break;
    }
    case teCancelamento:
      rllTitulo = QStringLiteral("CANCELAMENTO DE NF-E");
      rllJustificativa = ev.detEvento.xJust;
      break;
    case teManifDestConfirmacao: rllTitulo = QStringLiteral("CONFIRMAÇÃO DA OPERAÇÃO"); break;
    case teManifDestCiencia: rllTitulo = QStringLiteral("CIÊNCIA DA EMISSÃO/OPERAÇÃO"); break;
    case teManifDestDesconhecimento: rllTitulo = QStringLiteral("DESCONHECIMENTO DA OPERAÇÃO"); break;
    case teManifDestOperNaoRealizada:
      rllTitulo = QStringLiteral("OPERAÇÃO NÃO REALIZADA");
      rllJustificativa = ev.detEvento.xJust;
      break;
    case teEPECNFe: {
      rllTitulo = QStringLiteral("EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC");
      RLLabel21 = QStringLiteral("DESCRIÇÃO");
      const QString m = QStringLiteral("#,###,###,###,##0.00");
      // The labels are padded to sixteen characters so the colons fall on the same character
      // position.
      rlmCondUso = QStringList{
          QStringLiteral("Destinatário    : ") + ev.detEvento.dest.CNPJCPF,
          QStringLiteral("Valor da Nota   : ") + FormatarValorBR(ev.detEvento.vNF.ToDouble(), m),
          QStringLiteral("Valor do ICMS   : ") + FormatarValorBR(ev.detEvento.vICMS.ToDouble(), m),
          QStringLiteral("Valor do ICMS ST: ") + FormatarValorBR(ev.detEvento.vST.ToDouble(), m)};
      break;
    }
    case teCancSubst:
      rllTitulo = QStringLiteral("CANCELAMENTO DE NF-E POR SUBSTITUIÇÃO");
      // The referenced key goes on a line of its own below the justification.
      rllJustificativa = ev.detEvento.xJust + QLatin1Char('\n') + ev.detEvento.chNFeRef;
      break;
    default: rllTitulo = QStringLiteral("NOME DO EVENTO"); break;
  }
  // Must follow the switch, since it copies the title chosen there: the page header prints
  // rllTitulo and the event band prints rllNomeEvento.
  rllNomeEvento = rllTitulo;
  rllSistemaVisivel = !fpDANFe->Sistema.isEmpty();
  rllSistema = fpDANFe->Sistema;
  // This flag governs the whole rllUsuario text, so with no user name the print date and time are
  // left out too.
  rllUsuarioVisivel = !fpDANFe->Usuario.isEmpty();
  rllUsuario = QStringLiteral("DATA / HORA DA IMPRESSÃO: ") + DataHoraEvento(QDateTime::currentDateTime()) +
               QStringLiteral(" - ") + fpDANFe->Usuario;
}

// Runs from the constructor, when no component, event or note is attached yet. Nothing may be read
// from them here, only inside the lambdas, which run while printing.
void TfrlDANFeEventoRLRetrato::MontarBandas() {
  // A framed caption over a value, as the A4 layouts draw their fields.
  const auto campo = [this](TRLPintor& p, double x, double y, double w, const QString& rotulo, const QString& valor,
                            double h = 26) {
    // Cells placed side by side share an edge, because each one starts where its neighbour's width
    // ends. At the default height of 26, the caption takes the top 11 units and the value gets 14
    // below it, both inset by 2 at the sides.
    p.Retangulo(QRectF(x, y, w, h), 1);
    p.Texto(QRectF(x + 2, y + 1, w - 4, 11), rotulo, F(6), Qt::AlignLeft | Qt::AlignTop);
    p.Texto(QRectF(x + 2, y + 11, w - 4, h - 12), valor, F(8, false, true), Qt::AlignLeft | Qt::AlignVCenter);
  };
  const auto titulo = [this](TRLPintor& p, const QString& t) {
    p.Rotulo(t, F(8, true));
    p.Espaco(1);
  };

  TRLBand& cab = RLEvento.AdicionarBanda(QStringLiteral("rlbCabecalho"), btCabecalhoPagina, [this](TRLPintor& p, int) {
    p.Retangulo(QRectF(0, 0, p.Largura(), 80), 1);
    const bool logo = !rliLogo.isNull();
    if (logo) {
      // The logo is fitted into a 100 x 66 box and centred in it. A 400 x 200 image becomes 100 x
      // 50 and is drawn at x 4, y 15.
      const QSizeF s = rliLogo.size().scaled(100, 66, Qt::KeepAspectRatio);
      p.Imagem(QRectF(4 + (100 - s.width()) / 2, 7 + (66 - s.height()) / 2, s.width(), s.height()), rliLogo);
    }
    const double x = logo ? 88 : 8;
    // The second limit keeps 4 units free at the right edge when the usable width is too small for
    // the fixed one.
    const double w = std::min(logo ? 650.0 : 730.0, p.Largura() - x - 4);
    p.Texto(QRectF(x, 8, w, 22), rllTitulo, F(12, true), Qt::AlignHCenter | Qt::AlignVCenter);
    p.Texto(QRectF(x, 32, w, 18), QStringLiteral("Não possui valor fiscal. Simples representação do evento indicado abaixo."),
            F(10), Qt::AlignHCenter | Qt::AlignVCenter);
    p.Texto(QRectF(x, 52, w, 18), QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."), F(10),
            Qt::AlignHCenter | Qt::AlignVCenter);
    if (!rliMarcaDagua1.isNull()) {
      const QSizeF s = rliMarcaDagua1.size().scaled(353, 245, Qt::KeepAspectRatio);
      // Position 400 lies far below this band's own height of 86, so the watermark appears behind
      // the body of the page although the header draws it.
      p.Imagem(QRectF((p.Largura() - s.width()) / 2, 400, s.width(), s.height()), rliMarcaDagua1);
    }
  });
  // The frame is 80 high; the other 6 separate it from the next band.
  cab.Altura = 86;

  // campo and titulo are locals of MontarBandas and are gone by print time, so the band must hold
  // copies of them. Capturing by reference would leave them dangling.
  RLEvento.AdicionarBanda(QStringLiteral("rlbNFe"), btTitulo, [=, this](TRLPintor& p, int) {
    titulo(p, QStringLiteral("NOTA FISCAL ELETRÔNICA"));
    const double y = p.Y, w = p.Largura();
    campo(p, 0, y, w * 0.08, QStringLiteral("MODELO"), rllModeloNF);
    campo(p, w * 0.08, y, w * 0.08, QStringLiteral("SÉRIE"), rllSerieNF);
    campo(p, w * 0.16, y, w * 0.14, QStringLiteral("NÚMERO"), rllNumNF);
    campo(p, w * 0.3, y, w * 0.2, QStringLiteral("MÊS / ANO DA EMISSÃO"), rllMesAnoEmissaoNF);
    // The four cells above add up to half the width (0.08 + 0.08 + 0.14 + 0.2), which this cell
    // spans. The barcode frame takes the other half at a height of 52, exactly two rows.
    campo(p, 0, y + 26, w * 0.5, QStringLiteral("CHAVE DE ACESSO"), rllChaveNFe);
    p.Retangulo(QRectF(w * 0.5, y, w * 0.5, 52), 1);
    p.Barras(QRectF(w * 0.5 + 24, y + 6, w * 0.5 - 48, 40), rllCodigoBarras);
    // campo draws at absolute positions and does not move the pen, so the band has to advance it:
    // two rows of 26 plus a gap of 4.
    p.Y = y + 56;
  });
  RLEvento.AdicionarBanda(QStringLiteral("rlbEvento"), btTitulo, [=, this](TRLPintor& p, int) {
    titulo(p, rllNomeEvento);
    const double y = p.Y, w = p.Largura();
    // The width fractions of each row add up to 1, for example 0.15 + 0.2 + 0.45 + 0.2. Widening
    // one cell means narrowing another and shifting the x of those after it.
    campo(p, 0, y, w * 0.15, QStringLiteral("ORGAO"), rllOrgao);
    campo(p, w * 0.15, y, w * 0.2, QStringLiteral("EVENTO"), rllEvento);
    campo(p, w * 0.35, y, w * 0.45, QStringLiteral("STATUS"), rllStatusEvento);
    campo(p, w * 0.8, y, w * 0.2, QStringLiteral("PROTOCOLO"), rllProtocoloEvento);
    campo(p, 0, y + 26, w * 0.6, QStringLiteral("DESCRIÇÃO DO EVENTO"), rllDescrEvento);
    campo(p, w * 0.6, y + 26, w * 0.4, QStringLiteral("AMBIENTE"), rllAmbiente);
    campo(p, 0, y + 52, w * 0.2, QStringLiteral("SEQUÊNCIA DO EVENTO"), rllSeqEvento);
    campo(p, w * 0.2, y + 52, w * 0.3, QStringLiteral("DATA / HORA DO REGISTRO"), rllDataHoraRegistro);
    campo(p, w * 0.5, y + 52, w * 0.2, QStringLiteral("VERSÃO DO EVENTO"), rllVersaoEvento);
    campo(p, w * 0.7, y + 52, w * 0.3, QStringLiteral("DATA / HORA DO EVENTO"), rllDataHoraEvento);
    p.Y = y + 82;
  });
  RLEvento.AdicionarBanda(QStringLiteral("rlbJustificativa"), btTitulo, [=, this](TRLPintor& p, int) {
    titulo(p, QStringLiteral("JUSTIFICATIVA"));
    const double y = p.Y;
    p.Y += 3;
    p.Memo(rllJustificativa, F(8, false, true), Qt::AlignLeft, 3, p.Largura() - 6);
    // The frame can be drawn only after the text, once its height is known. Text ending at y + 15
    // gets the minimum height of 26; text ending at y + 30 gets 33.
    p.Y = std::max(p.Y + 3, y + 26);
    p.Retangulo(QRectF(0, y, p.Largura(), p.Y - y), 1);
    // The flag is read through the form at print time, because ConfigurarLayout changes it long
    // after the band was registered.
    p.Espaco(4);
  }).AntesImprimir = [this](int) { return rlbJustificativaVisivel; };
  // The party and its flag come as pointers to form members. Both are filled later, so capturing
  // their values here would freeze the constructor's empty state.
  const auto parte = [=, this](const QString& nomeBanda, const QString& rotulo, const TParte* d, const bool* visivel) {
    RLEvento.AdicionarBanda(nomeBanda, btTitulo, [=](TRLPintor& p, int) {
      titulo(p, rotulo);
      const double y = p.Y, w = p.Largura();
      campo(p, 0, y, w * 0.7, QStringLiteral("NOME / RAZÃO SOCIAL"), d->Nome);
      campo(p, w * 0.7, y, w * 0.3, QStringLiteral("CNPJ / CPF"), d->CNPJ);
      campo(p, 0, y + 26, w * 0.5, QStringLiteral("ENDEREÇO"), d->Endereco);
      campo(p, w * 0.5, y + 26, w * 0.3, QStringLiteral("BAIRRO / DISTRITO"), d->Bairro);
      campo(p, w * 0.8, y + 26, w * 0.2, QStringLiteral("CEP"), d->CEP);
      campo(p, 0, y + 52, w * 0.4, QStringLiteral("MUNICÍPIO"), d->Cidade);
      campo(p, w * 0.4, y + 52, w * 0.2, QStringLiteral("FONE / FAX"), d->Fone);
      campo(p, w * 0.6, y + 52, w * 0.1, QStringLiteral("UF"), d->UF);
      campo(p, w * 0.7, y + 52, w * 0.3, QStringLiteral("INSCRIÇÃO ESTADUAL"), d->IE);
      p.Y = y + 82;
    }).AntesImprimir = [visivel](int) { return *visivel; };
  };
  parte(QStringLiteral("rlbEmitente"), QStringLiteral("EMITENTE"), &Emitente, &rlbEmitenteVisivel);
  parte(QStringLiteral("rlbDestinatario"), QStringLiteral("DESTINATÁRIO / REMETENTE"), &Destinatario,
        &rlbDestinatarioVisivel);
  RLEvento.AdicionarBanda(QStringLiteral("rlbCondUso"), btTitulo, [=, this](TRLPintor& p, int) {
    titulo(p, RLLabel21);
    const double y = p.Y;
    p.Y += 3;
    // A blank line is passed on as a single space, so Memo still gets some text for it.
    for (const QString& l : rlmCondUso) p.Memo(l.isEmpty() ? QStringLiteral(" ") : l, F(8, false, true), Qt::AlignLeft, 3, p.Largura() - 6);
    p.Y += 3;
    p.Retangulo(QRectF(0, y, p.Largura(), p.Y - y), 1);
    p.Espaco(4);
    // The heading of the correction text is drawn here, at the end of the preceding band, and not
    // in rlbCorrecao itself.
    if (rllCorrecaoVisivel) titulo(p, QStringLiteral("CORREÇÃO"));
  }).AntesImprimir = [this](int) { return rlbCondUsoVisivel; };
  RLEvento.AdicionarBanda(QStringLiteral("rlbCorrecao"), btSumario, [=, this](TRLPintor& p, int) {
    const double y = p.Y;
    p.Y += 3;
    for (const QString& l : rlmCorrecao) p.Memo(l.isEmpty() ? QStringLiteral(" ") : l, F(8, false, true), Qt::AlignLeft, 3, p.Largura() - 6);
    p.Y = std::max(p.Y + 3, y + 26);
    p.Retangulo(QRectF(0, y, p.Largura(), p.Y - y), 1);
  }).AntesImprimir = [this](int) { return rlbCorrecaoVisivel; };
  RLEvento.AdicionarBanda(QStringLiteral("rlbUsuario"), btRodapePagina, [this](TRLPintor& p, int) {
    p.Linha(QPointF(0, 1), QPointF(p.Largura(), 1));
    p.Y = 3;
    const double y = p.Y;
    if (rllUsuarioVisivel) p.Rotulo(rllUsuario, F(7), Qt::AlignLeft);
    // Going back to the saved position puts the system text on the same line as the user text, one
    // at each edge.
    p.Y = y;
    if (rllSistemaVisivel) p.Rotulo(rllSistema, F(7), Qt::AlignRight);
  });
}

// ---- the A4 component: every event of the batch ----

void TVOZaNFeDANFeRL::ImprimirEVENTO(TNFe* NFE) { ImprimirEventos(NFE, false); }
void TVOZaNFeDANFeRL::ImprimirEVENTOPDF(TNFe* NFE) { ImprimirEventos(NFE, true); }

// A note passed in is used for every event without comparing keys. With null, each event looks for
// its own note among those loaded, and prints without issuer and recipient if none matches.
void TVOZaNFeDANFeRL::ImprimirEventos(TNFe* NFE, bool PDF) {
  TVOZaNFe* nfe = NFeComponente();
  if (!nfe) throw EVOZaNFeException(QStringLiteral("Componente VOZaNFe não atribuído"));
  if (PDF) fArquivoPDF.clear();
  QStringList nomes;
  TEventoNFe& eventos = nfe->EventoNFe();
  TNotasFiscais& notas = nfe->NotasFiscais();
  for (int i = 0; i < eventos.Evento.Count(); ++i) {
    pcnEventoNFe::TInfEventoCollectionItem& evento = eventos.Evento[i];
    TNFe* nota = NFE;
    if (!NFE && notas.Count() > 0) {
      const QString chave = SomenteNumeros(evento.InfEvento.chNFe);
      for (int j = 0; j < notas.Count(); ++j)
        if (SomenteNumeros(notas.Items(j).NFe().infNFe.ID) == chave) {
          nota = &notas.Items(j).NFe();
          break;
        }
    }
    if (!PDF) {
      TfrlDANFeEventoRL::Imprimir(&TfrlDANFeEventoRLRetrato::Criar, *this, evento, nota);
      continue;
    }
    const QString arquivo = PathPDF() + SomenteNumeros(evento.InfEvento.id) + QStringLiteral("-procEventoNFe.pdf");
    TfrlDANFeEventoRL::SalvarPDF(&TfrlDANFeEventoRLRetrato::Criar, *this, evento, arquivo, nota);
    nomes << arquivo;
    // Updated after each saved file, so if a later event throws, the property still names the
    // files already written, one per line.
    fArquivoPDF = nomes.join(QStringLiteral("\r\n"));
  }
}
