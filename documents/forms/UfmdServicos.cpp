/*
 * Drives the entry form for one service and its items, working directly on the master and detail
 * queries that the data module supplies. The text editors go through Campos, while the coded
 * combos are filled from the master when the form is created and return to it only in
 * ValidarServico, which is why both adding an item and confirming pass through that method.
 * Handlers that change the master call Campos->Gravar first, so typed text is in the record before
 * anything else reads or replaces it. The base class does the adding, deleting and saving; the
 * overrides here place the rules for RPS numbers and cancellation around it. Numbers are requested
 * only once the save has succeeded.
 */
#include "documents/forms/UfmdServicos.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "documents/forms/UServicosComum.h"
#include "documents/forms/UrptNfse.h"
#include "documents/nfse/UControleNfse.h"
#include "registers/forms/URegistrosBase.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/DBGridEx.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

// One row per master editor; the constructor creates the editors in table order. The campo text is
// also compared in that loop, so renaming a field here means changing the comparison there too.
struct TCampoServico {
  const char* campo;
  const char* rotulo;
  int largura;
};
// The widths let the form fit the work area of a 1280-pixel screen.
const TCampoServico kCamposServico[] = {
    {"razaoSocial", "Razão Social", 34},     {"uf", "UF", 3},
    {"cidade", "Cidade", 18},                {"bairro", "Bairro", 16},
    {"logradouro", "Logradouro", 20},        {"numero", "Número", 6},
    {"chaveNFe", "Chave NFe", 44},           {"serie", "Série", 6},
    {"dtEmissao", "Dt. Emissão", 10},        {"dtPrestacao", "Dt. Prestação", 10},
    {"AMIDF", "AMIDF", 10},                  {"vTotal", "Total", 12},
    {"vRecTribCofins", "Rec. Trib. COFINS", 12}, {"vRecTribPis", "Rec. Trib.  PIS", 12},
    {"vRecTribCsl", "Rec. Trib. CSL", 12},   {"vRecTribIrpj", "Rec. Trib.  IRPJ", 12},
    {"vCofinsRetFonte", "COFINS Ret Fonte", 12}, {"vPisRetFonte", "PIS Ret. Fonte", 12},
    {"vCslRetFonte", "CSL Ret. Fonte", 12},  {"vIrpjRetFonte", "IRPJ Ret. Fonte", 12},
    {"vInssRetFonte", "INSS Ret. Fonte", 12}, {"vIrrfRetFonte", "IRRF Ret. Fonte", 12},
    {"vSus", "Val SUS", 12},                 {"motivoCancelamento", "Motivo do cancelamento", 30}};

// An insert counts as editing, so callers do not call Edit() on a record that is still being
// created. A null query gives false, so a caller that goes on to call Edit() must already know the
// pointer is valid.
bool EditandoServico(const TQuery* q) {
  return q && (q->State() == TDataSetState::dsEdit || q->State() == TDataSetState::dsInsert);
}

// Puts the label in row 0 and the combo in row 1 of the same column. Both have pai as parent, so
// Qt deletes them with the panel. The combo comes back empty; its choices are loaded later, in
// FormCreate.
QComboBox* ComboServico(QWidget* pai, QGridLayout* grade, int coluna, const char* nome, const QString& rotulo) {
  auto* c = new QComboBox(pai);
  c->setObjectName(QString::fromLatin1(nome));
  grade->addWidget(new QLabel(rotulo, pai), 0, coluna);
  grade->addWidget(c, 1, coluna);
  return c;
}

}  // namespace

// The argument consultas must not be null, because its data sources are read right here. No record
// values are read for the combos yet; that waits for FormCreate.
TfmdServicos::TfmdServicos(TConsultasDM1* consultas, QSqlDatabase conexao)
    : fConsultas(consultas), fConexao(std::move(conexao)) {
  setObjectName(QStringLiteral("fmdServicos"));
  setWindowTitle(QString::fromUtf8("Ficha de Serviços"));
  setProperty("GrupoAcesso", QString::fromUtf8("Serviços"));
  SetMestre(consultas->dsServicos, QStringLiteral("idServico"));
  ColunasMestre = 6;
  for (const TCampoServico& c : kCamposServico) {
    TDBEditEx* e = AddCampo(QString::fromLatin1(c.campo), QString::fromUtf8(c.rotulo), c.largura);
    const QLatin1String campo(c.campo);
    // These three only display what belongs to the chosen person or city. They change through the
    // two pickers, which write the matching codes in the same step; free typing would let the name
    // and codcidade drift apart.
    if (campo == QLatin1String("razaoSocial") || campo == QLatin1String("uf") || campo == QLatin1String("cidade"))
      e->SetReadOnlyEx(true);
    // Both buttons are created only when the loop meets their field, and they are connected at the
    // end of the constructor, so the table must keep its razaoSocial and cidade rows.
    if (campo == QLatin1String("razaoSocial")) btnCliente = TelasServicos::BotaoAoLado(e, QStringLiteral("btnCliente"));
    if (campo == QLatin1String("cidade")) btnCidade = TelasServicos::BotaoAoLado(e, QStringLiteral("btnCidade"));
  }
  // The coded choices and the notes, under the master's editors.
  auto* painel = new QWidget(this);
  painel->setObjectName(QStringLiteral("pnlCodigos"));
  auto* g = new QGridLayout(painel);
  g->setContentsMargins(10, 0, 10, 8);
  cbEspecie = ComboServico(painel, g, 0, "cbEspecie", QString::fromUtf8("Espécie"));
  cbEspecie->setMinimumWidth(380);
  cbFContinuo = ComboServico(painel, g, 1, "cbFContinuo", QString::fromUtf8("F. Contínuo"));
  cbIssRetido = ComboServico(painel, g, 2, "cbIssRetido", QString::fromUtf8("ISS Retido"));
  cbCancelado = ComboServico(painel, g, 3, "cbCancelado", QString::fromUtf8("Cancelado"));
  mmObs = new QPlainTextEdit(painel);
  mmObs->setObjectName(QStringLiteral("mmObs"));
  mmObs->setMaximumHeight(48);
  g->addWidget(new QLabel(QStringLiteral("OBS"), painel), 0, 4);
  g->addWidget(mmObs, 1, 4);
  g->setColumnStretch(4, 1);
  // The notes are tied to their field through Campos, so unlike the combos they need no line of
  // their own in ValidarServico.
  Campos->Ligar(mmObs, QStringLiteral("obs"));
  // The panel goes directly below Panel2. If Panel2 were not in the layout, indexOf would give -1
  // and the panel would land at position 0, the top. With a layout that is not a box, the panel is
  // not placed at all.
  if (auto* raiz = qobject_cast<QBoxLayout*>(layout())) raiz->insertWidget(raiz->indexOf(Panel2) + 1, painel);

  SetDetalhe(consultas->dsServicosItens);
  // SetDetalhe has to run first, since the model it leaves is the one replaced here. The old model
  // is released only after the grid has received the new one, and deleteLater postpones the
  // deletion to the event loop.
  auto* anterior = ModeloDetalhe;
  ModeloDetalhe = new TelasServicos::TModeloServicos(consultas->zqServicosItens, this);
  FormBase::LigarGrade(DBGridEx, ModeloDetalhe);
  anterior->deleteLater();
  Ficha = QStringLiteral("TfchServicos");
  Relatorio = QStringLiteral("TrptNfse");
  OnPrintClick = [this] { ImprimirItem(); };
  connect(btnCliente, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnClienteClick(); }); });
  connect(btnCidade, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnCidadeClick(); }); });
}

// Finds the editor by object name, the prefix plus the field name: "uf" looks for "dbeuf". Case
// matters, and the result is null when no such editor exists.
TDBEditEx* TfmdServicos::Editor(const QString& campo) const { return findChild<TDBEditEx*>(QStringLiteral("dbe") + campo); }

// Gives the master's value as text. No query, an inactive query and a null field all give an empty
// string, so callers need to test only for emptiness.
QString TfmdServicos::Campo(const char* nome) const {
  if (!ZQMestre || ZQMestre->State() == TDataSetState::dsInactive) return {};
  const TField& f = ZQMestre->FieldByName(QString::fromLatin1(nome));
  return f.IsNull() ? QString() : f.AsString();
}

void TfmdServicos::FormCreate() {
  TfmdMestreDetalhe::FormCreate();
  CarregarEspecies();
  TelasServicos::Preencher(cbFContinuo, TelasServicos::SimNao(), Campo("fContinuo"), 1);
  TelasServicos::Preencher(cbIssRetido, TelasServicos::SimNao(), Campo("issRetido"), 1);
  TelasServicos::Preencher(cbCancelado, TelasServicos::SimNao(), Campo("cancelado"), 1);
  // Only a new service receives today's dates; an existing one keeps the dates it was stored with.
  if (ZQMestre && ZQMestre->State() == TDataSetState::dsInsert) {
    const QDate hoje = TelasServicos::Hoje();
    ZQMestre->FieldByName(QStringLiteral("dtEmissao")).SetAsDate(hoje);
    ZQMestre->FieldByName(QStringLiteral("dtPrestacao")).SetAsDate(hoje);
  }
}

// The list of choices depends on the service's city, so this must run again after each change of
// codcidade, as both pickers do. The entry to select is taken from the especie field.
void TfmdServicos::CarregarEspecies() {
  TelasServicos::Preencher(cbEspecie, TelasServicos::Especies(Campo("codcidade").trimmed()), Campo("especie"), 0);
}

// ServicoSaida decides whether customers or suppliers are listed. The id column's caption changes
// with it and is also the key used to read the chosen row: an outgoing service selects and then
// reads "Id. Cliente", the other kind "Id. Fornecedor".
void TfmdServicos::btnClienteClick() {
  const bool saida = ServicoSaida;
  const QString id = saida ? QStringLiteral("Id. Cliente") : QStringLiteral("Id. Fornecedor");
  // The column aliases are the keys looked up in the chosen row further down, so an alias must be
  // changed in both places. The LEFT JOIN keeps people whose codCidade matches no city; their UF
  // and city come back null.
  QStringList sql{QStringLiteral("SELECT p.idPessoa AS \"") + id + QStringLiteral("\", p.tipo AS \"Tipo\","),
                  QString::fromUtf8("  p.razaoSocial AS \"Razão Social\", p.nomeFantasia AS \"Nome Fantasia\","),
                  QStringLiteral("  p.cpfCnpj AS \"CPF / CNPJ\", p.rgIe AS \"RG / IE\", c.uf AS \"UF\", c.cidade AS \"Cidade\","),
                  QStringLiteral("  p.codCidade AS \"Cod. Cidade\", p.bairro AS \"Bairro\", p.logradouro AS \"Logradouro\","),
                  QString::fromUtf8("  p.numero AS \"Número\", p.complemento AS \"Complemento\", p.cep AS \"CEP\","),
                  QStringLiteral("  p.tel AS \"Telefone\", p.email AS \"e-mail\""),
                  QStringLiteral("FROM pessoas AS p LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)"),
                  saida ? QStringLiteral("WHERE p.tpCliente = 'S'") : QStringLiteral("WHERE p.tpFornecedor = 'S'"),
                  QStringLiteral("  AND (p.idPessoa LIKE \"%%\" OR p.tipo LIKE \"%%\" OR p.razaoSocial LIKE \"%%\""),
                  QStringLiteral("  OR p.nomeFantasia LIKE \"%%\" OR p.cpfCnpj LIKE \"%%\" OR p.rgIe LIKE \"%%\""),
                  QStringLiteral("  OR c.uf LIKE \"%%\" OR c.cidade LIKE \"%%\" OR p.codCidade LIKE \"%%\" OR p.bairro LIKE \"%%\""),
                  QStringLiteral("  OR p.logradouro LIKE \"%%\" OR p.numero LIKE \"%%\" OR p.complemento LIKE \"%%\""),
                  QStringLiteral("  OR p.cep LIKE \"%%\" OR p.tel LIKE \"%%\" OR p.email LIKE \"%%\")"),
                  QStringLiteral("ORDER BY p.razaoSocial")};
  QVariantMap l;
  if (!TelasServicos::Escolher(this, fConexao,
                               saida ? QStringLiteral("Lista auxiliar de Clientes")
                                     : QStringLiteral("Lista auxiliar de Fornecedores"),
                               sql, l))
    return;
  // Nothing is touched until a row has been chosen. Typed values are then stored before the picked
  // ones, because Mostrar redraws the editors from the record and would otherwise discard them.
  Campos->Gravar();
  if (!EditandoServico(ZQMestre)) ZQMestre->Edit();
  TQuery& q = *ZQMestre;
  q.FieldByName(QStringLiteral("idPessoa")).SetValue(l.value(id));
  q.FieldByName(QStringLiteral("razaoSocial")).SetValue(l.value(QString::fromUtf8("Razão Social")));
  q.FieldByName(QStringLiteral("codcidade")).SetValue(l.value(QStringLiteral("Cod. Cidade")));
  q.FieldByName(QStringLiteral("uf")).SetValue(l.value(QStringLiteral("UF")));
  q.FieldByName(QStringLiteral("cidade")).SetValue(l.value(QStringLiteral("Cidade")));
  Campos->Mostrar();
  CarregarEspecies();
}

// Changes only the city of the service and leaves idPessoa alone, so a service can be set in a
// city other than that of its customer.
void TfmdServicos::btnCidadeClick() {
  QVariantMap l;
  if (!TelasServicos::Escolher(this, fConexao, QStringLiteral("Lista auxiliar de Cidades"),
                               {QStringLiteral("SELECT uf AS \"UF\", cidade AS \"Cidade\", codCidade AS \"Cod. Cidade\""),
                                QStringLiteral("FROM cidades"),
                                QStringLiteral("WHERE uf LIKE \"%%\" OR cidade LIKE \"%%\" OR codCidade LIKE \"%%\""),
                                QStringLiteral("ORDER BY uf, cidade")},
                               l))
    return;
  Campos->Gravar();
  if (!EditandoServico(ZQMestre)) ZQMestre->Edit();
  TQuery& q = *ZQMestre;
  q.FieldByName(QStringLiteral("codcidade")).SetValue(l.value(QStringLiteral("Cod. Cidade")));
  q.FieldByName(QStringLiteral("uf")).SetValue(l.value(QStringLiteral("UF")));
  q.FieldByName(QStringLiteral("cidade")).SetValue(l.value(QStringLiteral("Cidade")));
  Campos->Mostrar();
  CarregarEspecies();
}

// Copies the combos into the master and then checks the required codes. The copying comes first,
// so a refusal still leaves the master in edit state with the new values in it. A closed or absent
// master gives false without a message.
bool TfmdServicos::ValidarServico() {
  if (!ZQMestre || !ZQMestre->Active()) return false;
  if (!EditandoServico(ZQMestre)) ZQMestre->Edit();
  TQuery& q = *ZQMestre;
  q.FieldByName(QStringLiteral("modoServ")).SetAsString(ServicoSaida ? QStringLiteral("S") : QStringLiteral("E"));
  q.FieldByName(QStringLiteral("especie")).SetAsString(TelasServicos::Codigo(cbEspecie));
  q.FieldByName(QStringLiteral("fContinuo")).SetAsString(TelasServicos::Codigo(cbFContinuo));
  q.FieldByName(QStringLiteral("issRetido")).SetAsString(TelasServicos::Codigo(cbIssRetido));
  q.FieldByName(QStringLiteral("cancelado")).SetAsString(TelasServicos::Codigo(cbCancelado));
  // A new service waits to be sent, as the column's default says: stored
  // without it, no batch would ever take it and its RPS numbers.
  if (q.FieldByName(QStringLiteral("statusRps")).AsString().trimmed().isEmpty())
    q.FieldByName(QStringLiteral("statusRps")).SetAsString(QStringLiteral("A"));
  // The code is tested rather than the displayed name, and one made only of spaces counts as
  // missing. The person is checked before the city, so with both absent only the first message
  // appears.
  if (Campo("idPessoa").trimmed().isEmpty())
    return RegistrosBase::Recusar(this, QStringLiteral("Selecione um cliente."), btnCliente, MB::ICONINFORMATION);
  if (Campo("codcidade").trimmed().isEmpty())
    return RegistrosBase::Recusar(this, QStringLiteral("Selecione uma cidade."), btnCidade, MB::ICONINFORMATION);
  return true;
}

// Takes the highest idItem plus one instead of counting rows, so gaps cause no repeats: items 1
// and 3 give 4, where a count plus one would give 3 again. An empty detail, or one without the
// idItem field, gives 1.
int TfmdServicos::ProximoItem() const {
  if (!ZQDetalhe || !ZQDetalhe->Active() || ZQDetalhe->IsEmpty()) return 1;
  const TField* f = ZQDetalhe->FindField(QStringLiteral("idItem"));
  int maior = 0;
  for (int i = 0; f && i < ZQDetalhe->RecordCount(); ++i)
    maior = std::max(maior, ZQDetalhe->ValorNaLinha(i, f->Index()).toInt());
  return maior + 1;
}

void TfmdServicos::BtnAddClick(QObject* Sender) {
  Campos->Gravar();
  if (!ValidarServico()) return;
  // Worked out before the base handler runs, so that the number is ready for the item being added
  // there.
  ProximoItemServico = ProximoItem();
  TfmdMestreDetalhe::BtnAddClick(Sender);
}

void TfmdServicos::BtnDeleteClick(QObject* Sender) {
  const bool temItem = ZQDetalhe && ZQDetalhe->Active() && !ZQDetalhe->IsEmpty();
  // Without an item, or with one that has no RPS number yet, the ordinary deletion of the base
  // class applies.
  if (!temItem || ZQDetalhe->FieldByName(QStringLiteral("numRps")).AsString().trimmed().isEmpty()) {
    TfmdMestreDetalhe::BtnDeleteClick(Sender);
    return;
  }
  // A numbered item stays, cancelled with its reason.
  if (Mensagem(QString::fromUtf8("Itens com número de RPS não podem ser apagados apenas cancelados.\r"
                                 "Deseja concela o item atual?"),
               windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  QString motivo;
  if (!TelasServicos::PedirTexto()(this, QStringLiteral("Cancelamento"),
                                   QString::fromUtf8("Informe o motivo do cancelamento (obrigatório)"), motivo))
    return;
  motivo = motivo.trimmed();
  // An empty reason abandons the cancellation. All the questions come before the transaction
  // starts, so backing out leaves neither a changed item nor an open transaction.
  if (motivo.isEmpty()) return;
  Campos->Gravar();
  if (!IniciarTransacao()) return;
  ZQDetalhe->Edit();
  ZQDetalhe->FieldByName(QStringLiteral("cancelado")).SetAsString(QStringLiteral("S"));
  // Only the first 50 characters of the reason are kept; a text of 60 loses its last 10.
  ZQDetalhe->FieldByName(QStringLiteral("motivoCancelamento")).SetAsString(motivo.left(50));
  const QString rps = ZQDetalhe->FieldByName(QStringLiteral("numRps")).AsString().trimmed();
  ZQDetalhe->Post();
  if (ZQMestre && ZQMestre->Active() && !EditandoServico(ZQMestre)) ZQMestre->Edit();
  // The item is already posted as cancelled at this point, whatever the status. E and R only
  // decide whether the user is told that the city hall must be dealt with separately. The
  // transaction is not committed here.
  const QString status = Campo("statusRps").trimmed().toUpper();
  if (status == QLatin1String("E") || status == QLatin1String("R"))
    Mensagem(QString::fromUtf8("O RPS %1 deste item já foi enviado à prefeitura: o item fica cancelado aqui, mas a "
                               "NFS-e dele continua válida e deve ser cancelada na prefeitura (o lote de RPS não "
                               "cancela NFS-e emitida).")
                 .arg(rps),
             windowTitle(), MB::OK | MB::ICONWARNING);
}

// Builds the warning for a service that is being cancelled after it was sent, or returns an empty
// string. It must run after ValidarServico, which puts the combo's choice in the record, and
// before the save, which overwrites the stored row it compares with. Stored as N with status E and
// now S gives the warning; stored already as S gives none.
QString TfmdServicos::AvisoServicoEnviadoCancelado() const {
  const QString id = Campo("idServico").trimmed();
  if (id.isEmpty() || Campo("cancelado").trimmed().toUpper() != QLatin1String("S")) return QString();
  // The stored row: the cancel is news only when it was not cancelled before.
  QSqlQuery q(fConexao);
  // A null cancelado is read as N. A new service has no stored row yet, so the query finds nothing
  // and no warning results.
  ExecutarSQLPreparado(q, QStringLiteral("SELECT IFNULL(cancelado, 'N'), statusRps FROM servicos WHERE idServico = ?"),
                       {id.toLongLong()});
  if (!q.next() || q.value(0).toString() == QLatin1String("S")) return QString();
  const QString status = q.value(1).toString().trimmed().toUpper();
  if (status != QLatin1String("E") && status != QLatin1String("R")) return QString();
  return QString::fromUtf8("O RPS do serviço %1 já foi enviado à prefeitura: a NFS-e dele continua válida e deve ser "
                           "cancelada na prefeitura (o lote de RPS não cancela NFS-e emitida). O serviço ficou "
                           "cancelado aqui e aparece na lista de serviços em \"%2\" até ser cancelado lá.")
      .arg(id, QLatin1String(kSituacaoNfseACancelar));
}

void TfmdServicos::BtnOkClick(QObject* Sender) {
  Campos->Gravar();
  if (!ValidarServico()) return;
  // Noted before saving, from the current item: true when there is no item or when that item has
  // no number.
  const bool semRps = !ZQDetalhe || !ZQDetalhe->Active() || ZQDetalhe->IsEmpty() ||
                      ZQDetalhe->FieldByName(QStringLiteral("numRps")).AsString().trimmed().isEmpty();
  TQuery* mestre = ZQMestre;
  QSqlDatabase conexao = fConexao;
  const QString aviso = AvisoServicoEnviadoCancelado();
  const QString titulo = windowTitle();
  TfmdMestreDetalhe::BtnOkClick(Sender);
  if (TransacaoAberta() || EditandoServico(mestre)) return;  // not saved: the form stays
  if (!aviso.isEmpty()) Mensagem(aviso, titulo, MB::OK | MB::ICONWARNING);
  // A closed or empty master leaves the id blank, and the numbering below is then skipped.
  const QString id = mestre && mestre->Active() && !mestre->IsEmpty()
                         ? mestre->FieldByName(QStringLiteral("idServico")).AsString().trimmed()
                         : QString();
  // The service and its items are committed: the numbers are handed now (the
  // controller commits its own work, and a failure there keeps the service).
  if (semRps && !id.isEmpty()) {
    TControleNfse controle(conexao);
    controle.SetPrestador(Empresa);
    controle.AtribuirRPS(id);
  }
}

// Prints the current item alone, not the whole service. With no item the list holds "0" instead of
// being empty. The report is a local object, so it is gone once Execute returns and the method
// ends.
void TfmdServicos::ImprimirItem() {
  TrptNfse rpt(fConexao, this);
  rpt.fID = Campo("idServico");
  const bool temItem = ZQDetalhe && ZQDetalhe->Active() && !ZQDetalhe->IsEmpty();
  rpt.fItens = QStringList{temItem ? ZQDetalhe->FieldByName(QStringLiteral("idItem")).AsString() : QStringLiteral("0")};
  rpt.Execute();
}
