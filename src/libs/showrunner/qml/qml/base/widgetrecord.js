.pragma library

// A widget record: the JSON text a region makes a widget item from (the item's `widgetStr`,
// one widget of the schedule with its id, type, zOrder, layout, data source and metadata).

// The record of `text`. Throws when the text is not JSON.
function read(text) {
    return JSON.parse(text)
}

// The metadata of `widget`: its JSON text read (throws when that is not JSON), else the record's
// object as it stands, else `fallback`.
function metadataOf(widget, fallback) {
    if (typeof widget.metadata === "string")
        return JSON.parse(widget.metadata)
    return widget.metadata ? widget.metadata : fallback
}
