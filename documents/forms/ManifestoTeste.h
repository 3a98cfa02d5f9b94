#pragma once
// What the tests of the manifest screens share: the suite's cities, AIDF,
// people and emitted NF-e (valid keys), the lookups answered by script (the
// row whose first column has the value given; none: cancelled) with the rows
// each lookup listed, the input box and the list's dialogs answered by
// script, and the screens' clock.  Used by *_test.cpp only.

#include "documents/forms/TelasDocumentosTeste.h"
#include "documents/forms/UManifestoComum.h"
#include "documents/forms/UServicosComum.h"
#include "documents/forms/UlstManifesto.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <deque>
#include <optional>

namespace manifestoteste {

// The 44 digits of a key: the 43 given and their mod-11 check digit.
inline QString ComDigito(const QString& digitos) {
  int soma = 0, peso = 2;
  for (int i = int(digitos.size()) - 1; i >= 0; --i) {
    soma += digitos[i].digitValue() * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  return digitos + QString::number(resto < 2 ? 0 : 11 - resto);
}
// The key of the suite's NF-e number n (issued by 11.222.333/0001-81 in SP).
inline QString ChaveNFe(int n) {
  const QString numero = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
  return ComDigito(QStringLiteral("3524121122233300018155001000000") + numero + QStringLiteral("100000") + numero);
}

class TelasManifesto : public telasdocumentosteste::TelasDocumentos {
 protected:
  void Preparar() override {
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"lacres", "unidades_transporte", "nfe_manifesto", "cidade_manifesto", "percuso", "veiculos",
                          "motorista", "vales_ped", "manifesto", "aidfs", "movimentacao", "pessoas", "cidades"})
      Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    Sql("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('3550308', 'SP', 'SAO PAULO'), "
        "('3304557', 'RJ', 'RIO DE JANEIRO'), ('4106902', 'PR', 'CURITIBA'), ('3106200', 'MG', 'BELO HORIZONTE')");
    Sql("INSERT INTO aidfs (idAidf, especie, serie, aidf, numInicial, numFinal, ultimoNumero) VALUES "
        "(5, 'MDFE', '1', 'MDF', 1, 999999, 41)");
    Sql("INSERT INTO pessoas (idPessoa, razaoSocial, nomeFantasia, tipo, tpCliente, tpFornecedor, tpTransportador, "
        "cpfCnpj, rgIe, rntc, codCidade, bairro, logradouro, numero) VALUES "
        "(20, 'MOTORISTA UM', 'UM', 'F', 'N', 'N', 'N', '52998224725', '', NULL, '3550308', 'CENTRO', 'RUA A', '1'), "
        "(21, 'TRANSPORTES BETA LTDA', 'BETA', 'J', 'N', 'N', 'S', '11.222.333/0001-81', '1234567890', '11223344', "
        "'3304557', 'CENTRO', 'RUA B', '2'), "
        "(22, 'JOAO CARRETEIRO', 'JOAO', 'F', 'N', 'N', 'S', '529.982.247-25', '12345678', '87654321', '3550308', "
        "'CENTRO', 'RUA C', '3')");
    // Emitted NF-e to Rio (101 free, 103..108 carried by manifests in each
    // state), one to Curitiba, one not emitted and one NFC-e.
    struct TNota {
      int id;
      const char* tpNota;
      const char* stMov;
      const char* codCidade;
    };
    const TNota notas[] = {{101, "NFe", "E", "3304557"},  {103, "NFe", "E", "3304557"}, {104, "NFe", "E", "3304557"},
                           {105, "NFe", "E", "4106902"},  {107, "NFe", "E", "3304557"}, {108, "NFe", "E", "3304557"},
                           {109, "NFe", "M", "3304557"},  {110, "NFCe", "E", "3304557"}};
    for (const TNota& n : notas)
      Sql(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, chaveNFe, tpNota, modoMov, stMov, dtMovimentacao, "
                         "dtEmissao, numNF, nomePessoa, cpfCnpj, totalBruto, totalLiquido, pesoB, codcidade, cidade, uf) "
                         "VALUES (%1, '%2', '%3', 'S', '%4', '2026-12-01', '2026-12-01', %1, 'CLIENTE %1', '', 1000.5, "
                         "1000.50, %5, '%6', '', '')")
              .arg(n.id)
              .arg(ChaveNFe(n.id), QLatin1String(n.tpNota), QLatin1String(n.stMov),
                   n.id == 101 ? QStringLiteral("500") : QStringLiteral("NULL"), QLatin1String(n.codCidade)));
    // Manifests of 2019 in each state carrying 103, 104, 107 and 108; the one
    // in "A" with a traction vehicle whose owner has an 18-character CNPJ.
    Sql("INSERT INTO manifesto (idManifesto, situacao, dtEmissao, hrEmissao, tpEmit, idAidf, serie, aidf, numMDF) VALUES "
        "(90, 'A', '2019-06-10', '10:00:00', 2, 5, '1', 'MDF', 10), (91, 'C', '2019-06-10', '10:00:00', 2, 5, '1', 'MDF', 11), "
        "(92, 'M', '2019-06-10', '10:00:00', 2, 5, '1', 'MDF', 12), (93, 'E', '2019-06-10', '10:00:00', 2, 5, '1', 'MDF', 13)");
    Sql("INSERT INTO cidade_manifesto (idCidadeManifesto, idManifesto, codCidade, tipo) VALUES "
        "(900, 90, '3304557', 'D'), (910, 91, '3304557', 'D'), (920, 92, '3304557', 'D'), (930, 93, '3304557', 'D')");
    Sql(QStringLiteral("INSERT INTO nfe_manifesto (idNfeManifesto, idCidadeManifesto, idMovimentacao, chaveNFe, totalNFe, "
                       "pesoNFe) VALUES (9001, 900, 103, '%1', 1, 1), (9101, 910, 104, '%2', 1, 1), "
                       "(9201, 920, 107, '%3', 1, 1), (9301, 930, 108, '%4', 1, 1)")
            .arg(ChaveNFe(103), ChaveNFe(104), ChaveNFe(107), ChaveNFe(108)));
    Sql("INSERT INTO veiculos (idVeiculo, idManifesto, idPessoa, tipo, tipoProp, cInt, UF, placaVeiculo, RENAVAM, tara, "
        "capKG, capM3, tpRod, tpCar) VALUES (900, 90, 21, 'T', 2, 'C9', 'RJ', 'OLD1A23', '11122233344', 9000, 30000, 80, "
        "'03', '04')");
    Sql("INSERT INTO motorista (idManifesto, idPessoa) VALUES (90, 20)");
    Sql("DELETE FROM configuracoes WHERE grupo IN ('InfoGeral', 'NFe')");
  }
  void SetUp() override {
    Empresa = TEmpresa();
    Empresa.CodCidade = QStringLiteral("3550308");
    Empresa.UF = QStringLiteral("SP");
    IdOperadorLogado = QStringLiteral("1");
    pedirAntes = TelasServicos::PedirTexto();
    ::TelasManifesto::Relogio() = [this] { return agora; };
    TelasServicos::MostrarLista() = [this](TlstAuxiliar& l) {
      listas << l.windowTitle();
      QStringList linhas;
      TQuery* q = l.zrqAuxiliar;
      for (int i = 0; i < q->RecordCount(); ++i) linhas << q->ValorNaLinha(i, 0).toString();
      vistos << linhas.join(QLatin1Char(','));
      if (escolhas.empty()) return int(QDialog::Rejected);
      const QVariant v = escolhas.front();
      escolhas.pop_front();
      if (!q->Locate(q->Fields(0).FieldName, v)) return int(QDialog::Rejected);
      return int(QDialog::Accepted);
    };
    TelasServicos::PedirTexto() = [this](QWidget*, const QString& titulo, const QString& prompt, QString& valor) {
      prompts << titulo + QLatin1Char('|') + prompt;
      if (respostas.empty()) return false;
      valor = respostas.front();
      respostas.pop_front();
      return true;
    };
    TlstManifesto::ExecutarModal() = [this](QDialog& d) {
      dialogos << d.windowTitle();
      return modal ? modal(d) : int(QDialog::Rejected);
    };
    TelasDocumentos::SetUp();
  }
  void TearDown() override {
    TelasDocumentos::TearDown();
    ::TelasManifesto::Relogio() = nullptr;
    TelasServicos::MostrarLista() = [](TlstAuxiliar& l) { return l.exec(); };
    TelasServicos::PedirTexto() = pedirAntes;
    TlstManifesto::ExecutarModal() = [](QDialog& d) { return d.exec(); };
    Empresa = TEmpresa();
    IdOperadorLogado.clear();
  }
  // A value as the screens' connection sees it (its open work included).
  QString NaTela(const QString& sql) {
    QSqlQuery q(App());
    if (!q.exec(sql) || !q.next()) return QStringLiteral("<none>");
    return q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString();
  }
  QString NaTela(const char* sql) { return NaTela(QString::fromUtf8(sql)); }
  // The screen looked at on the shop's 1366x768 screen: a picture, and it fits.
  void Olhar(QWidget* w, const char* nome) {
    ASSERT_TRUE(w) << nome;
    formsteste::Processar();
    formsteste::Retrato(w, QStringLiteral("manifesto-") + QLatin1String(nome));
    const QSize minimo = w->minimumSizeHint();
    EXPECT_LE(minimo.width(), 1366) << nome;
    EXPECT_LE(minimo.height(), 768) << nome;
  }
  static void Digitar(QLineEdit* e, const QString& t) {
    ASSERT_TRUE(e);
    e->setFocus();
    e->setText(t);
    emit e->editingFinished();
  }
  static void Escolher(QComboBox* c, const char* texto) {
    const int i = c->findText(QString::fromUtf8(texto));
    ASSERT_GE(i, 0) << texto;
    c->setCurrentIndex(i);
  }
  std::string Textos() const { return hook->texts().join(QStringLiteral(" | ")).toStdString(); }
  QString Ultimo() const { return hook->texts().isEmpty() ? QString() : hook->texts().last(); }

  QDateTime agora{QDate(2026, 12, 10), QTime(9, 0)};
  std::deque<QVariant> escolhas;
  std::deque<QString> respostas;
  QStringList listas, vistos, prompts, dialogos;
  std::function<int(QDialog&)> modal;
  std::function<bool(QWidget*, const QString&, const QString&, QString&)> pedirAntes;
};

}  // namespace manifestoteste
