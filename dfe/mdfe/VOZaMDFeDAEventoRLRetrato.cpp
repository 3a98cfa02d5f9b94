/*
 * Draws the portrait event report. The constructor registers the bands as callbacks, and
 * PrepararRelatorio later fills the member texts they draw. The callbacks read those members only
 * when they run, so the bands can exist before an event is known, but PrepararRelatorio has to
 * come before the drawing. It needs the event and the settings, while the manifest may be null,
 * which hides the document and issuer bands. Each callback leaves in p.Y the height it has used.
 */
#include "dfe/mdfe/VOZaMDFeDAEventoRLRetrato.h"

#include "dfe/VOZaDFeReportFortes.h"
#include "dfe/VOZaDFeUtil.h"
#include "dfe/mdfe/VOZaMDFeDAMDFeRL.h"
#include "dfe/mdfe/pmdfeMDFe.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaValidador.h"

#include <array>
#include <vector>

namespace {

// A row of framed cells (caption over value) from y, 28 high.
struct TEventoMDFeCampo {
  QString Rotulo;
  // Points at the text instead of copying it; the string must stay alive until the row is drawn,
  // which holds for the form's members.
  const QString* Valor;
  double Peso;  // share of the width
};
// Splits the full width by weight: weights 1, 1, 2 and 3 on a width of 700 give cells of 100, 100,
// 200 and 300. Inside each cell the caption takes 2 to 12 and the value 12 to 26, so both fit the
// height of 28.
void EventoMDFeLinha(TRLPintor& p, double y, const std::vector<TEventoMDFeCampo>& campos) {
  double total = 0;
  for (const TEventoMDFeCampo& c : campos) total += c.Peso;
  double x = 0;
  for (const TEventoMDFeCampo& c : campos) {
    const double w = p.Largura() * c.Peso / total;
    p.Retangulo(QRectF(x, y, w, 28));
    p.Texto(QRectF(x + 3, y + 2, w - 6, 10), c.Rotulo, FonteDAMDFe(6), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
    p.Texto(QRectF(x + 3, y + 12, w - 6, 14), *c.Valor, FonteDAMDFe(8, true),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    x += w;
  }
}

void EventoMDFeSecao(TRLPintor& p, double y, const QString& t) {
  p.Texto(QRectF(0, y, p.Largura(), 12), t, FonteDAMDFe(8, true), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
}

}  // namespace

TfrmMDFeDAEventoRLRetrato::TfrmMDFeDAEventoRLRetrato() {
  RLMDFeEvento.Titulo = QStringLiteral("Evento - Retrato");
  // Called once per form; a second call would add the same bands again.
  MontarBandas();
}

// Turns the event, the answer and the manifest into ready texts, and sets the flags that decide
// which parts of the description band appear.
void TfrmMDFeDAEventoRLRetrato::PrepararRelatorio() {
  const TInfEvento& ev = fpEventoMDFe->InfEvento;
  const TRetInfEvento& ret = fpEventoMDFe->RetInfEvento;
  const TVOZaMDFeDAMDFeClass& d = *fpDAMDFe;
  RLMDFeEvento.Titulo = QStringLiteral("Evento: ") + FormatarValorBR(double(ev.nSeqEvento), QStringLiteral("000,000,000"));
  TDFeReportFortes::AjustarMargem(RLMDFeEvento, d);

  // Assumed true for the types with a layout of their own; the default case takes it back.
  fEspecial = true;
  switch (ev.tpEvento) {
    case teCancelamento:
      rllLinha1 = rllTituloEvento = QStringLiteral("CANCELAMENTO");
      rllLinha2 = QStringLiteral("Não possui valor fiscal, simples representação do Cancelamento indicado abaixo.");
      rllLinha3 = QStringLiteral("CONSULTE A AUTENTICIDADE DO CANCELAMENTO NO SITE DA SEFAZ AUTORIZADORA.");
      // The labels are padded with blanks so that the colons line up, which works because the band
      // draws these lines in Courier New, a fixed-width font.
      rlmDescricao = QStringList{QStringLiteral("Protocolo do MDFe Cancelado: ") + ev.detEvento.nProt,
                                 QStringLiteral("Motivo do Cancelamento     : ") + ev.detEvento.xJust};
      break;
    case teEncerramento:
      rllLinha1 = rllTituloEvento = QStringLiteral("ENCERRAMENTO");
      rllLinha2 = QStringLiteral("Não possui valor fiscal, simples representação do Encerramento indicado abaixo.");
      rllLinha3 = QStringLiteral("CONSULTE A AUTENTICIDADE DO ENCERRAMENTO NO SITE DA SEFAZ AUTORIZADORA.");
      // An invalid closing date is printed as an empty value after its label, so the line itself
      // stays.
      rlmDescricao = QStringList{
          QStringLiteral("Protocolo do MDFe Encerrado: ") + ev.detEvento.nProt,
          QStringLiteral("Data do Encerramento       : ") +
              (ev.detEvento.dtEnc.isValid() ? FormatarData(ev.detEvento.dtEnc, QStringLiteral("DD/MM/YYYY")) : QString()),
          QStringLiteral("Código da UF               : ") + QString::number(ev.detEvento.cUF),
          QStringLiteral("Código do Município        : ") + QString::number(ev.detEvento.cMun)};
      break;
    case teInclusaoCondutor:
      rllLinha1 = rllTituloEvento = QStringLiteral("INCLUSÃO DE CONDUTOR");
      rllLinha2 = QStringLiteral("Não possui valor fiscal, simples representação da Inclusão de Condutor indicada abaixo.");
      rllLinha3 = QStringLiteral("CONSULTE A AUTENTICIDADE DA INCLUSÃO DE CONDUTOR NO SITE DA SEFAZ AUTORIZADORA.");
      rlmDescricao = QStringList{QStringLiteral("Dados do Motorista"), QStringLiteral("CPF : ") + FormatarCPF(ev.detEvento.CPF),
                                 QStringLiteral("Nome: ") + ev.detEvento.xNome};
      break;
    // Other types have no description lines, so their description band appears only in the test
    // environment, for its notice.
    default:
      fEspecial = false;
      rlmDescricao.clear();
      break;
  }

  // Without a manifest these texts are not touched; the two bands that show them are hidden by the
  // same null test.
  if (const TMDFe* m = fpMDFe) {
    rllModelo = m->Ide.modelo;
    rllSerie = QString::number(m->Ide.serie);
    rllNumMDFe = FormatarValorBR(double(m->Ide.nMDF), QStringLiteral("000,000,000"));
    rllEmissao = DataHoraDAMDFe(m->Ide.dhEmi);
    // Skips the four letters of the prefix: "MDFe" followed by 44 digits leaves just the digits
    // for formatting.
    rllChave = FormatarChaveAcesso(m->infMDFe.Id.mid(4, 44));
    const auto& e = m->Emit.enderEmit;
    rllRazaoEmitente = m->Emit.xNome;
    rllCNPJEmitente = FormatarCNPJouCPF(m->Emit.CNPJCPF);
    rllEnderecoEmitente = e.xLgr + QStringLiteral(", ") + e.nro;
    rllBairroEmitente = e.xBairro;
    rllCEPEmitente = FormatarCEP(e.CEP);
    rllMunEmitente = e.xMun + QStringLiteral(" - ") + e.UF;
    rllFoneEmitente = FormatarFone(e.fone);
    rllInscEstEmitente = m->Emit.IE;
  }

  rllOrgao = QString::number(ev.cOrgao());
  // Any value other than taProducao is labelled as the test environment.
  rllTipoAmbiente =
      ev.tpAmb == taProducao ? QStringLiteral("PRODUÇÃO") : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL");
  rllEmissaoEvento = DataHoraDAMDFe(ev.dhEvento);
  rllTipoEvento = ev.TipoEvento();
  rllDescricaoEvento = ev.DescEvento();
  rllSeqEvento = QString::number(ev.nSeqEvento);
  rllStatus = QString::number(ret.cStat) + QStringLiteral(" - ") + ret.xMotivo;
  rllProtocolo = ret.nProt + QLatin1Char(' ') + DataHoraDAMDFe(ret.dhRegEvento);

  const bool homologacao = ev.tpAmb == taHomologacao;
  // The band is needed for either of two contents, the type's description or the test notice; the
  // next two flags then choose which of them is drawn.
  rlb_06_DescricaoVisivel = fEspecial || homologacao;
  rlmDescricaoVisivel = fEspecial;
  rllMsgTesteVisivel = homologacao;
  rllMsgTeste = homologacao ? QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL") : QString();

  rllDataHoraImpressao = QStringLiteral("DATA E HORA DA IMPRESSÃO: ") + DataHoraDAMDFe(QDateTime::currentDateTime());
  rllblSistema = d.Sistema + QStringLiteral(" - ") + d.Usuario;
}

void TfrmMDFeDAEventoRLRetrato::MontarBandas() {
  RLMDFeEvento.AdicionarBanda(QStringLiteral("rlb_01_Titulo"), btTitulo, [this](TRLPintor& p, int) {
    const double W = p.Largura();
    p.Retangulo(QRectF(0, 0, W, 70));
    p.Texto(QRectF(4, 4, W - 8, 24), rllLinha1, FonteDAMDFe(14, true), Qt::AlignHCenter | Qt::AlignVCenter);
    p.Texto(QRectF(4, 30, W - 8, 16), rllLinha2, FonteDAMDFe(9), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap);
    p.Texto(QRectF(4, 48, W - 8, 16), rllLinha3, FonteDAMDFe(8, true),
            Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap);
    // The frame ends at 70, and the extra 6 are the gap before the next band.
    p.Y = 76;
  });

  TRLBand& documento = RLMDFeEvento.AdicionarBanda(QStringLiteral("rlb_02_Documento"), btCabecalhoColuna, [this](TRLPintor& p, int) {
    EventoMDFeSecao(p, 0, QStringLiteral("MANIFESTO ELETRÔNICO DE DOCUMENTOS FISCAIS- MDF-e"));
    EventoMDFeLinha(p, 13, {{QStringLiteral("MODELO"), &rllModelo, 1}, {QStringLiteral("SÉRIE"), &rllSerie, 1},
                            {QStringLiteral("NÚMERO"), &rllNumMDFe, 2}, {QStringLiteral("DATA E HORA DE EMISSÃO"), &rllEmissao, 3}});
    EventoMDFeLinha(p, 41, {{QStringLiteral("Chave de acesso"), &rllChave, 1}});
    // The last row starts at 41 and ends at 69, and 6 more make the gap. A row added or moved
    // needs this value changed with it.
    p.Y = 75;
  });
  // Asked at print time and not while the bands are built, when the manifest is not yet set.
  documento.AntesImprimir = [this](int) { return fpMDFe != nullptr; };

  TRLBand& emitente = RLMDFeEvento.AdicionarBanda(QStringLiteral("rlb_03_Emitente"), btCabecalhoColuna, [this](TRLPintor& p, int) {
    EventoMDFeSecao(p, 0, QStringLiteral("EMITENTE"));
    EventoMDFeLinha(p, 13, {{QStringLiteral("NOME / RAZÃO SOCIAL"), &rllRazaoEmitente, 5},
                            {QStringLiteral("CNPJ"), &rllCNPJEmitente, 2}});
    EventoMDFeLinha(p, 41, {{QStringLiteral("ENDEREÇO"), &rllEnderecoEmitente, 4},
                            {QStringLiteral("BAIRRO"), &rllBairroEmitente, 2},
                            {QStringLiteral("CEP"), &rllCEPEmitente, 1}});
    EventoMDFeLinha(p, 69, {{QStringLiteral("MUNICÍPIO"), &rllMunEmitente, 3},
                            {QStringLiteral("FONE / FAX"), &rllFoneEmitente, 2},
                            {QStringLiteral("INSCRIÇÃO ESTADUAL"), &rllInscEstEmitente, 2}});
    // Three rows at 13, 41 and 69, each 28 high, end at 97; the gap of 6 brings this to 103.
    p.Y = 103;
  });
  emitente.AntesImprimir = [this](int) { return fpMDFe != nullptr; };

  RLMDFeEvento.AdicionarBanda(QStringLiteral("rlb_05_Evento"), btCabecalhoColuna, [this](TRLPintor& p, int) {
    EventoMDFeSecao(p, 0, rllTituloEvento);
    EventoMDFeLinha(p, 13, {{QStringLiteral("ORGÃO"), &rllOrgao, 1}, {QStringLiteral("AMBIENTE"), &rllTipoAmbiente, 3},
                            {QStringLiteral("DATA E HORA DE EMISSÃO DO EVENTO"), &rllEmissaoEvento, 2}});
    EventoMDFeLinha(p, 41, {{QStringLiteral("EVENTO"), &rllTipoEvento, 1},
                            {QStringLiteral("DESCRIÇÃO DO EVENTO"), &rllDescricaoEvento, 3},
                            {QStringLiteral("SEQUÊNCIA DO EVENTO"), &rllSeqEvento, 2}});
    EventoMDFeLinha(p, 69, {{QStringLiteral("STATUS"), &rllStatus, 4}, {QStringLiteral("Nº PROTOCOLO"), &rllProtocolo, 2}});
    p.Y = 103;
  });

  // The only band here whose height depends on its content: the lines flow down from 16 and the
  // frame is fitted to them afterwards.
  TRLBand& descricao = RLMDFeEvento.AdicionarBanda(QStringLiteral("rlb_06_Descricao"), btCabecalhoColuna, [this](TRLPintor& p, int) {
    const double W = p.Largura();
    EventoMDFeSecao(p, 0, QStringLiteral("DESCRIÇÃO"));
    p.Y = 16;
    if (rlmDescricaoVisivel) {
      const QFont f = FonteDAMDFe(8, false, QStringLiteral("Courier New"));
      for (const QString& l : rlmDescricao) p.Memo(l, f, Qt::AlignLeft, 6, W - 12);
    }
    if (rllMsgTesteVisivel) {
      p.Espaco(6);
      p.Memo(rllMsgTeste, FonteDAMDFe(16, true), Qt::AlignHCenter, 6, W - 12, QColor(0x80, 0x80, 0x80));
    }
    // Keeps the frame from shrinking below 60: text ending at 40 gives 44 and is raised to 60,
    // while text ending at 90 gives 94.
    p.Y = std::max(p.Y + 4, 60.0);
    // Drawn after the text because its height is known only now; it starts at 13, just under the
    // heading.
    p.Retangulo(QRectF(0, 13, W, p.Y - 13));
    p.Espaco(4);
  });
  descricao.AntesImprimir = [this](int) { return rlb_06_DescricaoVisivel; };

  // Shares one line between two halves of the width, with the print time on the left and the
  // system and user on the right.
  RLMDFeEvento.AdicionarBanda(QStringLiteral("rlb_10_Sistema"), btSumario, [this](TRLPintor& p, int) {
    const double W = p.Largura();
    p.Linha(QPointF(0, 2), QPointF(W, 2));
    p.Texto(QRectF(0, 4, W / 2, 11), rllDataHoraImpressao, FonteDAMDFe(6), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
    p.Texto(QRectF(W / 2, 4, W / 2, 11), rllblSistema, FonteDAMDFe(6), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine);
    p.Y = 16;
  });
}
