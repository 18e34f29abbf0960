// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class DocumentoXml;
class NodoXml;
class ScritturaXml;
class clsItemRss;

// An item record as the "item" element of the RSS file, built as nodes or written straight.
class ScrittoreItem {
public:
    // Built with the document's nodes and not yet attached.
    static NodoXml getNodoItem(const clsItemRss& item, DocumentoXml& documento);
    // The same element written straight, the bytes its nodes give.
    static void ScriviItem(const clsItemRss& item, ScritturaXml& xml);
    // Only its children, written straight.
    static void ScriviFigli(const clsItemRss& item, ScritturaXml& xml);

private:
    // The item's children in their order, each as (name, text, in CDATA, isPermaLink value or
    // nullptr): what both ways of writing it write.
    template <typename Figlio>
    static void PerOgniFiglio(const clsItemRss& item, const Figlio& figlio);
};
