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
// Band heights of a visit: one line, and two with its notes (17 and 33 pixels).
const double kAlturaVisita = Unidades96(17), kAlturaVisitaObs = Unidades96(33);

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
  const struct {
    const char* titulo;
    const char* campo;
    double x, w;
    Qt::Alignment al;
  } colunas[] = {{"ID", "idProspeccao", 0, 14, Qt::AlignLeft},
                 {"Dt.  Prospecção", "DataHora", 15, 30, Qt::AlignLeft},
                 {"Reação", "nomeReacao", 46, 36, Qt::AlignLeft},
                 {"ST", "status", 83, 8, Qt::AlignHCenter},
                 {"SO", "SO", 92, 9, Qt::AlignLeft},
                 {"Empresa", "nome", 102, 70, Qt::AlignLeft},
                 {"Responsável", "responsavel", 173, 55, Qt::AlignLeft},
                 {"Tel/Cel", "TelCel", 229, 48, Qt::AlignLeft}};
  for (const auto& c : colunas) {
    titulos.Texto(QString(), QRectF(c.x, 0, c.w, 5), QString::fromUtf8(c.titulo), true).Alinhamento =
        c.al | Qt::AlignVCenter;
    det.Campo(QString::fromLatin1(c.campo), QRectF(c.x, 0, c.w, 4.5), QString(), c.al | Qt::AlignVCenter);
  }
  det.Texto(QStringLiteral("qrlOBS"), QRectF(15, 4.3, 10, 4.3), QStringLiteral("Obs:"), true);
  det.Campo(QStringLiteral("obs"), QRectF(26, 4.3, 251, 4.3)).Nome = QStringLiteral("qrdbOBS");
  det.AntesDeImprimir = [this](TBanda& b) {
    b.Cor = gZebrado ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white);
    gZebrado = !gZebrado;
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
  FormBase::AplicarDireitos(this);
  FormBase::Protegido([this] { VendedorDoOperador(); });
}

void TrptProspeccao::VendedorDoOperador() {
  if (btnVendedor->isEnabled()) return;
  const auto [id, nome] = fRelatorios.VendedorDoOperador(IdOperadorLogado.toLongLong());
  if (id == 0) return;
  idOrigem = id;
  edtPessoas->setText(nome);
}

void TrptProspeccao::btnVendedorClick() {
  QVariantMap l;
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
