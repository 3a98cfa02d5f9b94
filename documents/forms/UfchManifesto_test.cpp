// The manifest form and its detail forms as the list opens them: a new
// manifest put together (AIDF number, municipalities, route, vehicle and
// its owner, trailer, seal, driver, an NF-e typed by hand), every check on
// the way, and a manifest in "A" that cannot be touched; the NF-e lookup's
// rows by the manifests that carry them and by the unloading city.

#include "documents/forms/ManifestoTeste.h"
#include "documents/forms/UfchDetalhesManifesto.h"
#include "documents/forms/UfchManifesto.h"

#include "shell/UConsultasDM1.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/DBGridEx.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

namespace {

using formsteste::Processar;
using D = TfmdManifesto;

class FichaManifesto : public manifestoteste::TelasManifesto {
 protected:
  TfmdManifesto* Novo() {
    auto* l = Abrir<TlstManifesto>("TlstManifesto");
    if (!l) return nullptr;
    l->BtnAddClick(l->BtnAdd);
    Processar();
    return Aberto<TfmdManifesto>("TfmdManifesto");
  }
  // The detail form the manifest form opened, saved ("inserir outro": No).
  template <class T>
  void Salvar(const char* classe) {
    auto* f = Aberto<T>(classe);
    ASSERT_TRUE(f) << classe << ": " << Textos();
    f->BtnOkClick(f->BtnOk);
    Processar();
    EXPECT_FALSE(Aberto<T>(classe)) << classe << ": " << Textos();
  }
  template <class T>
  void Fechar(const char* classe) {
    auto* f = Aberto<T>(classe);
    ASSERT_TRUE(f) << classe;
    f->BtnCancelClick(f->BtnCancel);
    Processar();
  }
};

TEST_F(FichaManifesto, ANewManifestPutTogetherThroughEveryCheck) {
  TfmdManifesto* f = Novo();
  ASSERT_TRUE(f) << Textos();
  Olhar(f, "ficha");
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Manifesto Eletrônico"));
  EXPECT_EQ(f->cbSituacao->currentText(), QStringLiteral("[M] Montando"));
  EXPECT_FALSE(f->cbSituacao->isEnabled());
  EXPECT_EQ(f->cbTpEmit->currentIndex(), 1);  // a new manifest shows the second kind
  EXPECT_EQ(consultas->zqManifesto->FieldByName(QStringLiteral("dtEmissao")).AsDate(), agora.date());

  // The header needs its AIDF; the first validation takes the AIDF's next
  // number and stores it before the manifest itself is saved.
  EXPECT_FALSE(f->ValidarCabecalho());
  EXPECT_EQ(Ultimo(), QStringLiteral("Selecione a AIDF."));
  escolhas = {5};
  f->btnAIDFClick();
  EXPECT_EQ(listas.last(), QStringLiteral("Lista auxiliar de AIDFs"));
  EXPECT_EQ(f->Editor(QStringLiteral("aidf"))->text(), QStringLiteral("MDF"));
  ASSERT_TRUE(f->ValidarCabecalho());
  EXPECT_EQ(NaTela("SELECT ultimoNumero FROM aidfs WHERE idAidf = 5"), QStringLiteral("42"));
  EXPECT_EQ(NaTela("SELECT COUNT(*) FROM manifesto WHERE numMDF = 42"), QStringLiteral("0"));
  ASSERT_TRUE(f->ValidarCabecalho());  // taken once
  EXPECT_EQ(NaTela("SELECT ultimoNumero FROM aidfs WHERE idAidf = 5"), QStringLiteral("42"));

  // A loading municipality: any state while there is none, then only the loading state's.
  escolhas = {QStringLiteral("SP")};
  f->Adicionar(D::dCarregamento);
  EXPECT_EQ(vistos.last(), QStringLiteral("MG,PR,RJ,SP"));
  Salvar<TfchCidadeManifesto>("TfchCidadeManifesto");
  f->FormActivate();
  EXPECT_EQ(f->EstadoCarregamento(), QStringLiteral("SP"));
  const QString id = Valor("SELECT idManifesto FROM manifesto WHERE numMDF = 42");
  ASSERT_FALSE(id.isEmpty()) << "committed with its first detail";
  EXPECT_EQ(Valor("SELECT ultimoNumero FROM aidfs WHERE idAidf = 5"), QStringLiteral("42"));

  // The same city twice is refused; as loading and unloading it is allowed.
  escolhas = {QStringLiteral("SP")};
  f->Adicionar(D::dCarregamento);
  EXPECT_EQ(vistos.last(), QStringLiteral("SP"));
  auto* c = Aberto<TfchCidadeManifesto>("TfchCidadeManifesto");
  ASSERT_TRUE(c);
  Olhar(c, "cidade");
  c->BtnOkClick(c->BtnOk);
  EXPECT_EQ(Ultimo(), QString::fromUtf8("Cidade já adicionado."));
  Fechar<TfchCidadeManifesto>("TfchCidadeManifesto");
  escolhas = {QStringLiteral("SP")};
  f->Adicionar(D::dDescarregamento);
  Salvar<TfchCidadeManifesto>("TfchCidadeManifesto");
  EXPECT_EQ(Valor("SELECT GROUP_CONCAT(tipo ORDER BY tipo) FROM cidade_manifesto WHERE idManifesto = " + id),
            QStringLiteral("C,D"));

  // Loading cities in two states: the lower code is the loading state.
  Sql("INSERT INTO cidade_manifesto (idCidadeManifesto, idManifesto, codCidade, tipo) VALUES (5000, " + id +
      ", '3304557', 'C')");
  consultas->zqCidadeCarregamento->Refresh();
  f->FormActivate();
  EXPECT_EQ(f->EstadoCarregamento(), QStringLiteral("RJ"));

  // The route: never the loading or unloading state; edited, it keeps its place.
  f->Adicionar(D::dPercuso);
  auto* p = Aberto<TfchPercuso>("TfchPercuso");
  ASSERT_TRUE(p);
  Olhar(p, "percuso");
  EXPECT_EQ(p->UFIni, QStringLiteral("RJ"));
  Escolher(p->cbUFPer, "[RJ] Rio de Janeiro");
  p->BtnOkClick(p->BtnOk);
  EXPECT_EQ(Ultimo(), QStringLiteral("O Percuso não pode ser o Estado de Carregamento ou Descarregamento."));
  Escolher(p->cbUFPer, "[MG] Minas Gerais");
  Salvar<TfchPercuso>("TfchPercuso");
  f->Editar(D::dPercuso);
  p = Aberto<TfchPercuso>("TfchPercuso");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->cbUFPer->currentText(), QStringLiteral("[MG] Minas Gerais"));
  Escolher(p->cbUFPer, "[PR] Paraná");
  Salvar<TfchPercuso>("TfchPercuso");
  EXPECT_EQ(Linhas("SELECT CONCAT(idItem, UFPer) FROM percuso WHERE idManifesto = " + id), QStringList{"1PR"});

  // Deleting the last loading municipality deletes the route.
  hook->Answer(IDYES);
  f->Apagar(D::dCarregamento);
  EXPECT_EQ(NaTela("SELECT COUNT(*) FROM percuso WHERE idManifesto = " + id), QStringLiteral("1"));
  hook->Answer(IDYES);
  f->Apagar(D::dCarregamento);
  EXPECT_EQ(f->EstadoCarregamento(), QString());
  EXPECT_EQ(NaTela("SELECT COUNT(*) FROM percuso WHERE idManifesto = " + id), QStringLiteral("0"));
  EXPECT_EQ(consultas->zqPercuso->RecordCount(), 0);
  hook->DiscardAnswers();

  escolhas = {QStringLiteral("SP")};
  f->Adicionar(D::dCarregamento);
  Salvar<TfchCidadeManifesto>("TfchCidadeManifesto");
  f->FormActivate();

  // A vehicle used before whose owner's document has 18 characters: its
  // registration is not taken; an owner of 14 characters gives his.
  escolhas = {QStringLiteral("C9")};
  f->btnSelecionaVeiculoClick();
  EXPECT_EQ(listas.last(), QString::fromUtf8("Lista auxiliar de Veículos"));
  TQuery* v = consultas->zqVeiculoTracao;
  EXPECT_EQ(v->FieldByName(QStringLiteral("placaVeiculo")).AsString(), QStringLiteral("OLD1A23"));
  EXPECT_EQ(v->FieldByName(QStringLiteral("cpfCnpj")).AsString(), QStringLiteral("11.222.333/0001-81"));
  EXPECT_TRUE(v->FieldByName(QStringLiteral("rgIe")).IsNull());
  EXPECT_EQ(v->FieldByName(QStringLiteral("ufPes")).AsString(), QStringLiteral("RJ"));
  EXPECT_TRUE(f->cbVeiculoTerceiros->isChecked());
  EXPECT_EQ(f->cbTipoProp->currentText(), QStringLiteral("Outros"));
  EXPECT_EQ(f->cbTpRod->currentText(), QString::fromUtf8("Cavalo Mecânico"));
  EXPECT_EQ(f->cbTpCar->currentText(), QString::fromUtf8("Porta-contênier"));
  escolhas = {22};
  f->btnPessoaClick();
  EXPECT_EQ(v->FieldByName(QStringLiteral("rgIe")).AsString(), QStringLiteral("12345678"));
  EXPECT_EQ(v->FieldByName(QStringLiteral("ufPes")).AsString(), QStringLiteral("SP"));
  f->cbVeiculoTerceiros->setChecked(false);
  f->cbVeiculoTerceirosClick();
  EXPECT_TRUE(v->FieldByName(QStringLiteral("idPessoa")).IsNull());
  EXPECT_EQ(f->cbTipoProp->count(), 0);
  EXPECT_FALSE(f->btnPessoa->isEnabled());

  // "Salvar": the tare "-1" is no tare; no driver stops before the missing unloading state.
  Escolher(f->cbTpCar, "Fechada/Baú");
  Digitar(f->Editor(QStringLiteral("placaVeiculo")), QStringLiteral("ABC1D23"));
  Digitar(f->Editor(QStringLiteral("tara")), QStringLiteral("-1"));
  f->BtnOkClick();
  EXPECT_EQ(Ultimo(), QString::fromUtf8("Digite a Tara Veículo."));
  Digitar(f->Editor(QStringLiteral("tara")), QStringLiteral("8000"));
  Escolher(f->cbUF, "SP");
  Escolher(f->cbTpRod, "Toco");
  f->BtnOkClick();
  EXPECT_EQ(Ultimo(), QStringLiteral("Selecione um Motorista para o Manifesto"));
  EXPECT_EQ(hook->shown().last().flags & MB::ICONERROR, unsigned(MB::ICONERROR));

  // A trailer of 0 kg and a seal without number are refused.
  f->Adicionar(D::dReboque);
  auto* r = Aberto<TfchVeiculoReboque>("TfchVeiculoReboque");
  ASSERT_TRUE(r);
  Olhar(r, "reboque");
  Escolher(r->cbTpCar, "Aberta");
  Digitar(r->findChild<TDBEditEx*>(QStringLiteral("dbeplacaVeiculo")), QStringLiteral("REB1A00"));
  Digitar(r->findChild<TDBEditEx*>(QStringLiteral("dbetara")), QStringLiteral("5000"));
  Escolher(r->cbUF, "SP");
  EXPECT_EQ(r->findChild<TDBEditEx*>(QStringLiteral("dbecapKG"))->text(), QStringLiteral("0"));
  r->BtnOkClick(r->BtnOk);
  EXPECT_EQ(Ultimo(), QString::fromUtf8("O Valor da Capacidade em KG do Veículo não pode ser zero."));
  Fechar<TfchVeiculoReboque>("TfchVeiculoReboque");
  f->Adicionar(D::dLacre);
  auto* s = Aberto<TfchLacreManifesto>("TfchLacreManifesto");
  ASSERT_TRUE(s);
  Olhar(s, "lacre");
  s->BtnOkClick(s->BtnOk);
  EXPECT_EQ(Ultimo(), QString::fromUtf8("Digite o Número do Lacre."));
  Fechar<TfchLacreManifesto>("TfchLacreManifesto");
  f->Adicionar(D::dVale);
  auto* vale = Aberto<TfchValePedagio>("TfchValePedagio");
  Olhar(vale, "vale");
  Fechar<TfchValePedagio>("TfchValePedagio");

  // The driver from the person lookup, opened at once.
  escolhas = {20};
  f->Adicionar(D::dMotorista);
  EXPECT_EQ(listas.last(), QStringLiteral("Lista Auxiliar de Pessoas"));
  Olhar(Aberto<TfchMotorista>("TfchMotorista"), "motorista");
  Salvar<TfchMotorista>("TfchMotorista");

  // An NF-e typed by hand: the key must pass the access-key check.
  Escolher(f->cbUFFim, "[SP] São Paulo");
  f->Adicionar(D::dNFe);
  EXPECT_EQ(listas.last(), QStringLiteral("Lista auxiliar de NFe"));
  auto* n = Aberto<TfchNFeManifesto>("TfchNFeManifesto");
  ASSERT_TRUE(n);
  Olhar(n, "nfe");
  const QString chave = manifestoteste::ChaveNFe(999);
  QString errada = chave;
  errada[43] = QChar(u'0' + (chave[43].digitValue() + 1) % 10);
  Digitar(n->findChild<TDBEditEx*>(QStringLiteral("dbechaveNFe")), errada);
  n->BtnOkClick(n->BtnOk);
  EXPECT_EQ(Ultimo(), QStringLiteral("A chave informada é inválida."));
  Digitar(n->findChild<TDBEditEx*>(QStringLiteral("dbechaveNFe")), chave);
  Digitar(n->findChild<TDBEditEx*>(QStringLiteral("dbepesoNFe")), QStringLiteral("12"));
  Digitar(n->findChild<TDBEditEx*>(QStringLiteral("dbetotalNFe")), QStringLiteral("300"));
  Salvar<TfchNFeManifesto>("TfchNFeManifesto");
  f->FormActivate();
  EXPECT_EQ(f->QuantidadeNFe(), 1);

  f->BtnOkClick();
  Processar();
  EXPECT_FALSE(Aberto<TfmdManifesto>("TfmdManifesto")) << Textos();
  EXPECT_EQ(Linhas("SELECT situacao, numMDF, UFIni, UFFim, tpEmit, idOperador, vCarga, pesoCarga FROM manifesto "
                   "WHERE idManifesto = " + id),
            QStringList{"M|42|SP|SP|2|1|300.00|12.000"});
  EXPECT_EQ(Linhas("SELECT tpRod, tpCar, UF, placaVeiculo, tara, idPessoa FROM veiculos WHERE tipo = 'T' AND idManifesto = " + id),
            QStringList{"02|02|SP|ABC1D23|8000|NULL"});
  EXPECT_EQ(Linhas("SELECT n.idMovimentacao, n.chaveNFe FROM nfe_manifesto AS n INNER JOIN cidade_manifesto AS cm "
                   "ON (cm.idCidadeManifesto = n.idCidadeManifesto) WHERE cm.idManifesto = " + id),
            QStringList{"NULL|" + chave});
  EXPECT_EQ(Valor("SELECT idPessoa FROM motorista WHERE idManifesto = " + id), QStringLiteral("20"));
}

TEST_F(FichaManifesto, AnEmittedManifestCannotBeTouched) {
  TQuery* m = consultas->zqManifesto;
  SQLAddWhere(*m, QStringLiteral("idManifesto = 90"), true);
  m->Edit();
  auto* f = Abrir<TfmdManifesto>("TfmdManifesto");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->cbSituacao->currentText(), QStringLiteral("[A] Emitido"));
  EXPECT_FALSE(f->BtnOk->isEnabled());
  EXPECT_FALSE(f->btnAIDF->isEnabled());
  EXPECT_FALSE(f->cbVeiculoTerceiros->isEnabled());
  for (const D::TGradeDetalhe& g : f->Detalhes) {
    EXPECT_FALSE(g.Add->isEnabled());
    EXPECT_FALSE(g.Editar->isEnabled());
    EXPECT_FALSE(g.Deletar->isEnabled());
  }
  EXPECT_TRUE(f->Editor(QStringLiteral("placaVeiculo"))->isReadOnly());
  EXPECT_TRUE(f->dbminfCpl->isReadOnly());
  EXPECT_FALSE(f->cbTpCar->isEnabled());
  EXPECT_EQ(f->Editor(QStringLiteral("placaVeiculo"))->text(), QStringLiteral("OLD1A23"));
  // Double-clicking the drivers' grid opens nothing.
  const D::TGradeDetalhe& motoristas = f->Detalhes[D::dMotorista];
  ASSERT_EQ(motoristas.Query->RecordCount(), 1);
  hook->clear();
  emit motoristas.Grade->doubleClicked(motoristas.Grade->model()->index(0, 0));
  Processar();
  EXPECT_FALSE(Aberto<TfchMotorista>("TfchMotorista"));
  EXPECT_TRUE(hook->texts().isEmpty()) << Textos();
}

TEST_F(FichaManifesto, TheNFeLookupListsOnlyFreeNotesOfTheRightCity) {
  auto* n = Abrir<TfchNFeManifesto>("TfchNFeManifesto");
  ASSERT_TRUE(n);
  const struct {
    const char* origem;
    const char* destino;
    QString linhas;
  } casos[] = {
      // Rio: 101 is free and 104 is carried only by a cancelled manifest;
      // 103, 107, 108 travel in manifests in "A", "M", "E"; 109 is not
      // emitted and 110 is an NFC-e.
      {"3550308", "3304557", QStringLiteral("101,104")},
      // Unloading in the company's own city lists the loading city's notes.
      {"4106902", "3550308", QStringLiteral("105")},
  };
  for (const auto& c : casos) {
    n->CodCidadeOrigem = QString::fromLatin1(c.origem);
    n->CodCidadeDestino = QString::fromLatin1(c.destino);
    n->btnNFeClick();
    EXPECT_EQ(vistos.last(), c.linhas) << c.destino;
  }
}

}  // namespace
