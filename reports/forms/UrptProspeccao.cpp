/*
 * Prints sales visits grouped by seller, with filters for period, quote request, situation and
 * reaction. Access rights shape the flow: where the seller button is disabled, the constructor
 * fixes the seller linked to the logged-in operator, and BtnPrintClick refuses to print if there
 * is none. The seller is held as a text in edtPessoas and a number in idOrigem, which are set
 * together. The detail band changes its height for each visit, depending on whether it has notes.
 */
#include "reports/forms/UrptProspeccao.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
// A visit takes one line of the page, or two when it has notes (in 1/96 inch).
const double kAlturaVisita = Unidades96(17), kAlturaVisitaObs = Unidades96(33);

// The order of itens matters: BtnPrintClick translates the selected position, not the text, into
// the filter value.
QComboBox* ComboProspeccao(const char* nome, const QStringList& itens) {
  auto* c = new QComboBox;
  c->setObjectName(QString::fromLatin1(nome));
  c->addItems(itens);
  return c;
}
}  // namespace

TrptProspeccao::TrptProspeccao(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setObjectName(QStringLiteral("rptProspeccao"));
  setWindowTitle(QStringLiteral("Prospecção"));
  edtPessoas = AdicionarPesquisa(QStringLiteral("Vendedor:"), QStringLiteral("edtPessoas"), QStringLiteral("btnVendedor"),
                                 btnVendedor);
  edtPessoas->setEnabled(false);
  AdicionarFiltro(QStringLiteral("Período:"), LinhaPeriodo(InicioDoMes().date(), FimDoMes().date(), dtpInicio, dtpFim));
  cbOrcamento = ComboProspeccao("cbOrcamento", {QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")});
  AdicionarFiltro(QStringLiteral("Sol. Orçamento"), cbOrcamento);
  cbSituacao = ComboProspeccao("cbSituacao", {QStringLiteral("Todos"), QStringLiteral("Aguardando"),
                                              QStringLiteral("Negociando"), QStringLiteral("Cancelada"),
                                              QStringLiteral("Finalizada")});
  AdicionarFiltro(QStringLiteral("Situação"), cbSituacao);
  cbReacao = ComboProspeccao("cbReacao", {QStringLiteral("Todos"), QStringLiteral("Indiferente"),
                                          QStringLiteral("Receptivo"), QStringLiteral("Demonstrou Interesse"),
                                          QStringLiteral("Outros")});
  AdicionarFiltro(QStringLiteral("Reação"), cbReacao);
  connect(btnVendedor, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnVendedorClick(); }); });

  SetPaisagem();
  SetTitulo(QStringLiteral("Prospecção"));
  QuickRep.Elemento(URelatorioBase::kFiltro)->Visivel = false;
  TBanda& grupo = QuickRep.AdicionarGrupo(QStringLiteral("razaoSocial"), 6, 6);
  grupo.Campo(QStringLiteral("razaoSocial"), QRectF(0, 0, 150, 6)).Fonte.setBold(true);
  TBanda& titulos = grupo.Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  det.Altura = kAlturaVisita;
  URelatorioBase::AdicionarColunas(
      titulos, det,
      {{QString(), QStringLiteral("ID"), QStringLiteral("idProspeccao"), 0, 14},
       {QString(), QStringLiteral("Dt.  Prospecção"), QStringLiteral("DataHora"), 15, 30, QStringLiteral("dd/MM/yyyy hh:mm")},
       {QString(), QStringLiteral("Reação"), QStringLiteral("nomeReacao"), 46, 36},
       {QStringLiteral("qrlST"), QStringLiteral("ST"), QStringLiteral("status"), 83, 8, {}, QStringLiteral("qrdbST")},
       {QString(), QStringLiteral("SO"), QStringLiteral("SO"), 92, 9},
       {QString(), QStringLiteral("Empresa"), QStringLiteral("nome"), 102, 70},
       {QString(), QStringLiteral("Responsável"), QStringLiteral("responsavel"), 173, 55},
       {QString(), QStringLiteral("Tel/Cel"), QStringLiteral("TelCel"), 229, 48}});
  // These two names are given in the column list above only so that the status head and value can
  // be found here and centred.
  for (const char* nome : {"qrlST", "qrdbST"})
    QuickRep.Elemento(QString::fromLatin1(nome))->Alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
  // The notes start at 4.3, below the first line of the visit. The band is created with the
  // one-line height and grows in the hook below when there is something to show.
  det.Texto(QStringLiteral("qrlOBS"), QRectF(15, 4.3, 10, 4.3), QStringLiteral("Obs:"), true);
  det.Campo(QStringLiteral("obs"), QRectF(26, 4.3, 251, 4.3)).Nome = QStringLiteral("qrdbOBS");
  // Runs before each visit is printed. One band object serves all visits, so colour, visibility
  // and height are set both ways every time; otherwise a visit without notes would inherit the
  // taller band of the one before.
  det.AntesDeImprimir = [this](TBanda& b) {
    b.Cor = gZebrado ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white);
    gZebrado = !gZebrado;
    // Notes made only of spaces count as none, so they do not take up a second line.
    const bool obs = !QuickRep.Valor(QStringLiteral("obs")).toString().trimmed().isEmpty();
    b.Elemento(QStringLiteral("qrlOBS"))->Visivel = obs;
    b.Elemento(QStringLiteral("qrdbOBS"))->Visivel = obs;
    b.Altura = obs ? kAlturaVisitaObs : kAlturaVisita;
  };
  TBanda& rodape = QuickRep.RodapeGrupo(0);
  rodape.LinhaAcima = true;
  rodape.Texto(QString(), QRectF(0, 0, 14, 6), QStringLiteral("Quant."), true);
  rodape.Adicionar(TTipoElemento::teContagem, QRectF(15, 0, 20, 6));
  TBanda& s = QuickRep.Sumario();
  s.Altura = 6;
  s.LinhaAcima = true;
  s.Texto(QString(), QRectF(0, 0, 14, 6), QStringLiteral("Quant."), true);
  s.Adicionar(TTipoElemento::teContagem, QRectF(15, 0, 20, 6));
  FormCreate();
  // Rights are applied before the seller is looked up, because VendedorDoOperador decides by
  // whether btnVendedor is still enabled. In the reverse order it would find the button enabled
  // and return at once.
  FormBase::AplicarDireitos(this);
  FormBase::Protegido([this] { VendedorDoOperador(); });
}

void TrptProspeccao::VendedorDoOperador() {
  // An enabled button means the operator may choose freely, so nothing is preset.
  if (btnVendedor->isEnabled()) return;
  const auto [id, nome] = fRelatorios.VendedorDoOperador(IdOperadorLogado.toLongLong());
  // No linked seller: idOrigem is left alone, and while it is 0 BtnPrintClick answers with its
  // warning.
  if (id == 0) return;
  idOrigem = id;
  edtPessoas->setText(nome);
}

void TrptProspeccao::btnVendedorClick() {
  QVariantMap l;
  // Cancelling keeps the previous seller in both the text and idOrigem.
  if (!EscolherVendedor(this, fConexao, l)) return;
  edtPessoas->setText(l.value(QStringLiteral("RazaoSocial")).toString());
  idOrigem = l.value(QStringLiteral("ID")).toLongLong();
}

void TrptProspeccao::BtnPrintClick() {
  if (!btnVendedor->isEnabled() && idOrigem == 0) {
    Mensagem(QStringLiteral("Nenhum vendedor vinculado ao operador."), URelatorioBase::kAviso, MB::OK | MB::ICONWARNING);
    return;
  }
  TFiltroProspeccao f;
  f.Inicio = dtpInicio->date();
  f.Fim = dtpFim->date();
  if (edtPessoas->text() != u"Todos") f.IdVendedor = idOrigem;
  const char* orcamentos[] = {"", "S", "N"};
  const char* situacoes[] = {"", "A", "N", "C", "F"};
  f.Orcamento = QString::fromLatin1(orcamentos[std::max(0, cbOrcamento->currentIndex())]);
  f.Situacao = QString::fromLatin1(situacoes[std::max(0, cbSituacao->currentIndex())]);
  f.Reacao = cbReacao->currentIndex() - 1;
  ImprimirRelatorio([this, f] { return fRelatorios.Prospeccoes(f); });
}
